#include "engine/core/build_id.h"

#include <link.h>

#include <cstdint>
#include <cstring>

namespace cr {
namespace {

struct Search {
  std::uintptr_t address;
  std::string id;
};

struct NameSearch {
  std::string_view namePart;
  std::string id;
};

bool Holds(const dl_phdr_info& object, std::uintptr_t address) {
  for (int i = 0; i < object.dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = object.dlpi_phdr[i];
    const std::uintptr_t start = object.dlpi_addr + segment.p_vaddr;
    if (segment.p_type == PT_LOAD && address >= start && address < start + segment.p_memsz) return true;
  }
  return false;
}

std::string NoteId(const dl_phdr_info& object) {
  static const char kHex[] = "0123456789abcdef";
  for (int i = 0; i < object.dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = object.dlpi_phdr[i];
    if (segment.p_type != PT_NOTE) continue;
    const auto* at = reinterpret_cast<const unsigned char*>(object.dlpi_addr + segment.p_vaddr);
    const unsigned char* end = at + segment.p_memsz;
    // Notes are a header, a name and a description, each padded to four bytes.
    while (at + sizeof(ElfW(Nhdr)) <= end) {
      ElfW(Nhdr) note;
      std::memcpy(&note, at, sizeof note);
      const unsigned char* name = at + sizeof note;
      const unsigned char* description = name + ((note.n_namesz + 3) & ~3u);
      at = description + ((note.n_descsz + 3) & ~3u);
      if (at > end) break;
      if (note.n_type != NT_GNU_BUILD_ID || note.n_namesz != 4 || std::memcmp(name, "GNU", 4) != 0) continue;
      std::string id;
      for (unsigned k = 0; k < note.n_descsz; ++k) {
        id += kHex[description[k] >> 4];
        id += kHex[description[k] & 15];
      }
      return id;
    }
  }
  return {};
}

}  // namespace

std::string BuildIdOf(const void* address) {
  Search search{reinterpret_cast<std::uintptr_t>(address), {}};
  dl_iterate_phdr(
      [](dl_phdr_info* object, std::size_t, void* data) {
        auto& wanted = *static_cast<Search*>(data);
        if (!Holds(*object, wanted.address)) return 0;
        wanted.id = NoteId(*object);
        return 1;
      },
      &search);
  return search.id;
}

std::string BuildIdOfLibrary(std::string_view namePart) {
  NameSearch search{namePart, {}};
  dl_iterate_phdr(
      [](dl_phdr_info* object, std::size_t, void* data) {
        auto& wanted = *static_cast<NameSearch*>(data);
        const std::string_view name = object->dlpi_name ? object->dlpi_name : "";
        const std::size_t slash = name.rfind('/');
        if (name.substr(slash == std::string_view::npos ? 0 : slash + 1).find(wanted.namePart) == std::string_view::npos)
          return 0;
        wanted.id = NoteId(*object);
        return 1;
      },
      &search);
  return search.id;
}

}  // namespace cr
