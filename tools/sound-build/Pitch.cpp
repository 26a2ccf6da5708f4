/*
 * Converts MIDI notes to Hz: 12 semitones up doubles it.
 */
#include "Pitch.h"

#include <cmath>

namespace soundbuild {

double NoteFrequency(int midi, double semitoneOffset) {
    return 440.0 * std::pow(2.0, (midi - 69 + semitoneOffset) / 12.0);
}

}  // namespace soundbuild
