#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <vector>

namespace cr {

class SoundDecoder;

/// Feeds one OpenAL source from a sound file a little at a time: a few buffers are queued ahead
/// and refilled as the mixer finishes them, so a long piece of music is never decoded whole.
/// Looping is the decoder's job (it reads on from the file's start), so the source itself must
/// not loop.
class AudioStream {
 public:
  /// Opens `file` for `source`; an unreadable file leaves the stream empty (it plays silence and
  /// ends at once) with the reason in the debug log.
  AudioStream(const std::filesystem::path& file, unsigned int source);
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  /// Forgets the source and buffers without telling OpenAL: their context is gone.
  void Abandon() { abandoned_ = true; }

  /// Stops the source, drops what it had queued and queues a first block from `frame` on (the
  /// rest follow one a frame, so a start costs little); the caller plays.
  void Start(int frame, bool loop);
  /// Moves the voice to `frame` if that frame is already queued (no restart, so nothing fades);
  /// false when it is not.
  bool JumpWithinQueue(int frame);
  /// Moves on to the buffers the mixer has finished and queues more, one new block a frame until
  /// all are in use; restarts a source that ran dry while there was still audio to come. Call it
  /// every frame.
  void Refill();
  /// Whether the end of the file wraps to its start. Audio already queued stays as it is.
  void SetLoop(bool loop) { loop_ = loop; }
  /// The clip frame being heard (or about to be, before play).
  int Position() const;
  /// A stream that does not loop has queued its last frame and the mixer has played it all.
  bool Ended() const;

 private:
  static constexpr int kBuffers = 4;
  bool abandoned_ = false;
  static constexpr int kBufferFrames = 16384;

  void Unqueue(int count);
  /// Decodes the next block into `buffer` and queues it; false when there is nothing left to read.
  bool Queue(unsigned int buffer);

  std::unique_ptr<SoundDecoder> file_;
  unsigned int source_;
  int channels_ = 1;
  int rate_ = 1;
  std::int64_t length_ = 0;
  std::array<unsigned int, kBuffers> buffers_{};
  /// Buffers from this index on have not been queued since the last Start.
  int fresh_ = 0;
  /// Frames of each queued buffer, oldest first.
  std::deque<int> queued_;
  /// The clip frame where the oldest queued buffer starts, and where the decoder reads next.
  std::int64_t queuedStart_ = 0;
  std::int64_t readFrame_ = 0;
  bool loop_ = false;
  bool exhausted_ = false;
  std::vector<std::int16_t> scratch_;
};

}  // namespace cr
