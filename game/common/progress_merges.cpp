/*
 * Decides, for one preference key, which value survives when the stored one and the one being
 * saved differ. Each function depends on its two arguments alone.
 */
#include "game/common/progress_merges.h"

#include <algorithm>
#include <climits>

namespace cr {

using Value = Preferences::Value;

// Stored 7 against 5 gives 7. If either is not an integer, the value being saved wins.
Value KeepLarger(const Value& stored, const Value& mine) {
  const int* theirs = std::get_if<int>(&stored);
  const int* ours = std::get_if<int>(&mine);
  return theirs && ours ? std::max(*theirs, *ours) : mine;
}

Value KeepFlag(const Value& stored, const Value& mine) { return stored == Value(1) || mine == Value(1) ? 1 : 0; }

Value KeepStored(const Value& stored, const Value&) { return stored; }

Value KeepShorterTime(const Value& stored, const Value& mine) {
  const int* theirs = std::get_if<int>(&stored);
  const int* ours = std::get_if<int>(&mine);
  if (!theirs || *theirs <= 0) return mine;
  if (!ours || *ours <= 0) return stored;
  return std::min(*theirs, *ours);
}

// `mine` is used only as the starting count, when no integer is stored.
Value CountOneMore(const Value& stored, const Value& mine) {
  const int* count = std::get_if<int>(&stored);
  if (!count) return mine;
  return *count < INT_MAX ? *count + 1 : INT_MAX;
}

}  // namespace cr
