#pragma once

namespace soundbuild {

/// Equal-tempered frequency in Hz of a MIDI note number (69 = A4 = 440 Hz), plus a semitone offset.
double NoteFrequency(int midi, double semitoneOffset = 0.0);

}  // namespace soundbuild
