#pragma once

namespace cr {

/// The process-wide OpenAL output. It opens by itself the first time a source needs it (or when the
/// app calls Open). Without a sound card audio is silent: sources keep their logical state (playing,
/// position, volume) so game logic behaves the same with or without sound.
///
/// An output that goes away (a headset unplugged: OpenAL Soft 1.19's ALC_EXT_disconnect; it has no
/// ALC_SOFT_reopen_device) is closed at the next Poll, and sound goes silent the same way; while
/// there is no output, Poll tries every few seconds to open the default one, and sources that are
/// playing take it up where the game clock has them. Where the platform holds sound back (a browser
/// page before the user's first gesture) the output opens at the first Poll after it allows it.
class AudioDevice {
 public:
  /// Selects OpenAL Soft's null backend (no sound card needed, nothing heard) for headless runs.
  /// Only has an effect before the device opens.
  static void UseNullBackend();
  /// Keeps audio silent without opening any output, so no mixer thread starts and no sound is
  /// decoded (clips know their length from their headers), unless ALSOFT_DRIVERS names a real
  /// backend (the wave writer records a headless run). Only has an effect before the device opens.
  static void StaySilentUnlessAsked();
  /// Opens the default output once; false when there is none (or it was closed), i.e. audio is silent.
  static bool Open();
  /// True while an OpenAL context is current.
  static bool IsOpen();
  /// True when playback positions follow the game clock instead of the mixer: with no device, and with
  /// the null backend (which would advance them in real time and make headless runs nondeterministic).
  static bool UsesGameClock();
  /// The listener's gain over every source, 0..1 (clamped); kept when no device is open and applied
  /// when one opens.
  static void SetListenerVolume(float volume);
  static float listenerVolume();
  /// Closes the output at shutdown, after every source and clip is gone; audio stays silent afterwards.
  static void Close();

  /// Once a frame (AudioDeviceWatch): notices a lost output and closes it, and, while there is none
  /// after one was asked for, tries to open the default one again every few seconds.
  static void Poll();
  /// Closes the output and opens the default one again at once (what Poll does when one comes
  /// back); false when there is none.
  static bool Reopen();
  /// Changes whenever an output closes or opens: OpenAL names (sources, buffers) made under an
  /// earlier number belong to a context that is gone and must be forgotten, not deleted.
  static unsigned generation();

  /// Holds back the mixer's view of every change made while it lives, then applies them all at once
  /// (nested batches apply when the outermost ends). Used for switches that must land in one mix.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };
};

}  // namespace cr
