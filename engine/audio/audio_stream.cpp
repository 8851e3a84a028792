/*
 * Streams one sound file through a small ring of OpenAL buffers on a source that the caller owns.
 * Start empties the source and queues one block, and Refill then hands finished buffers back to
 * Queue to be decoded into again. The deque of block lengths mirrors the source's own queue, so
 * queuedStart_ plus OpenAL's sample offset gives the place in the clip. That holds only while
 * queueing and unqueueing go through Queue, Unqueue and Start.
 */
#include "engine/audio/audio_stream.h"

#include <AL/al.h>

#include <algorithm>

#include "engine/audio/sound_decoder.h"

namespace cr {

AudioStream::AudioStream(const std::filesystem::path& file, unsigned int source)
    : file_(std::make_unique<SoundDecoder>(file)), source_(source) {
  if (!file_->ok()) {
    file_.reset();
    return;
  }
  channels_ = file_->channels();
  rate_ = file_->rate();
  length_ = file_->frames();
  alGenBuffers(kBuffers, buffers_.data());
  scratch_.resize(static_cast<std::size_t>(kBufferFrames) * static_cast<std::size_t>(channels_));
}

AudioStream::~AudioStream() {
  if (abandoned_) return;
  alSourceStop(source_);
  // Detached first, because OpenAL refuses to delete buffers that are still attached to a source.
  alSourcei(source_, AL_BUFFER, 0);
  if (file_) alDeleteBuffers(kBuffers, buffers_.data());
}

void AudioStream::Start(int frame, bool loop) {
  alSourceStop(source_);
  // A stopped source counts every buffer as processed, so all of them come off the queue.
  alSourcei(source_, AL_BUFFER, 0);
  // Back to the initial state: a stopped source would count the new blocks as played at once.
  alSourceRewind(source_);
  queued_.clear();
  loop_ = loop;
  exhausted_ = !file_ || length_ <= 0;
  if (exhausted_) return;
  // A frame outside the clip is pulled in: -5 becomes 0, and anything past the end becomes the
  // last frame.
  queuedStart_ = readFrame_ = std::clamp<std::int64_t>(frame, 0, length_ - 1);
  file_->Seek(readFrame_);
  fresh_ = 0;
  if (Queue(buffers_[0])) fresh_ = 1;
}

bool AudioStream::JumpWithinQueue(int frame) {
  if (!file_ || length_ <= 0 || queued_.empty()) return false;
  std::int64_t queued = 0;
  for (const int frames : queued_) queued += frames;
  // Distance from the oldest queued frame, wrapped over the loop: with length_ 100000 and
  // queuedStart_ 90000, frame 5000 is 15000 in, which one full block of 16384 covers.
  const std::int64_t into = ((frame - queuedStart_) % length_ + length_) % length_;
  if (into >= queued) return false;
  alSourcei(source_, AL_SAMPLE_OFFSET, static_cast<ALint>(into));
  return true;
}

void AudioStream::Unqueue(int count) {
  for (int i = 0; i < count && !queued_.empty(); ++i) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    queuedStart_ = (queuedStart_ + queued_.front()) % length_;
    queued_.pop_front();
    if (!exhausted_ && !Queue(buffer)) break;
  }
}

void AudioStream::Refill() {
  if (!file_ || queued_.empty()) return;
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  // Everything played while there was more to come: the game stalled longer than the queue lasts.
  const bool starved = state == AL_STOPPED && !Ended();
  // Must follow the starved test, since unqueueing changes the counts that Ended compares.
  Unqueue(processed);
  if (fresh_ < kBuffers && !exhausted_ && Queue(buffers_[static_cast<std::size_t>(fresh_)])) ++fresh_;
  if (starved && !queued_.empty()) alSourcePlay(source_);
}

// A looping clip shorter than a block is repeated inside it: 10000 frames, then 6384 more from the
// start. Without looping the last block is just shorter, and exhausted_ is set only by the next
// call, which finds nothing.
bool AudioStream::Queue(unsigned int buffer) {
  int frames = 0;
  while (frames < kBufferFrames) {
    if (readFrame_ >= length_) {
      if (!loop_) break;
      file_->Seek(0);
      readFrame_ = 0;
    }
    const std::int64_t wanted = std::min<std::int64_t>(kBufferFrames - frames, length_ - readFrame_);
    const std::int64_t read = file_->Read(scratch_.data() + frames * channels_, wanted);
    if (read <= 0) {
      // The file holds fewer frames than it announced: treat what was read as its end.
      length_ = readFrame_;
      if (length_ == 0) break;
      continue;
    }
    frames += static_cast<int>(read);
    readFrame_ += read;
  }
  if (frames == 0) {
    exhausted_ = true;
    return false;
  }
  alBufferData(buffer, channels_ == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, scratch_.data(),
               static_cast<ALsizei>(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels_) *
                                    sizeof(std::int16_t)),
               rate_);
  alSourceQueueBuffers(source_, 1, &buffer);
  queued_.push_back(frames);
  return true;
}

int AudioStream::Position() const {
  if (!file_ || length_ <= 0) return 0;
  ALint offset = 0;
  alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
  // The offset counts from the oldest buffer still queued, played or not, so queuedStart_ moves
  // only when a buffer is unqueued.
  return static_cast<int>((queuedStart_ + offset) % length_);
}

bool AudioStream::Ended() const {
  if (!exhausted_) return false;
  ALint queued = 0;
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  return queued == processed;
}

}  // namespace cr
