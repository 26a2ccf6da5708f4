/*
 * Builds a complete WAV file in memory and writes it in one go, and reads one back by loading it
 * whole and walking its chunks. The small helpers assemble numbers byte by byte, low byte first,
 * so the result doesn't depend on the byte order of the machine. Reading folds the channels of a
 * file into a single averaged one, so a stereo file that is read and written again comes out mono.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace soundbuild {

namespace {

void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
// Starts at the highest byte and shifts down to the lowest: 44 AC 00 00 gives 0xAC44, which is
// 44100. The unsigned cast keeps bytes above 0x7F from being sign-extended over the others. There
// is no bounds check, so the caller must know that four bytes exist at `at`.
uint32_t Get32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}
uint16_t Get16(const std::string& s, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(s[at]) |
                                 (static_cast<unsigned char>(s[at + 1]) << 8));
}

}  // namespace

// Scaling by 32767 keeps both ends symmetric: 1 gives 32767 and -1 gives -32767. Halves round away
// from zero, so 0.5 (16383.5) becomes 16384.
int16_t WavFile::ToPcm(float v) {
    double clamped = std::clamp(static_cast<double>(v), -1.0, 1.0);
    return static_cast<int16_t>(std::lround(clamped * 32767.0));
}

bool WavFile::Write(const std::string& path, const std::vector<float>& samples, int sampleRate,
                    std::string& error) {
    std::string data;
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    data.reserve(44 + bytes);
    data += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 100 samples are 200 data bytes, so 236 goes
    // here and the file is 244 bytes long.
    Put32(data, 36 + bytes);
    data += "WAVEfmt ";
    Put32(data, 16);
    Put16(data, 1);  // PCM
    Put16(data, 1);  // mono
    Put32(data, static_cast<uint32_t>(sampleRate));
    Put32(data, static_cast<uint32_t>(sampleRate * 2));
    Put16(data, 2);
    Put16(data, 16);
    data += "data";
    Put32(data, bytes);
    for (float v : samples) Put16(data, static_cast<uint16_t>(ToPcm(v)));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool WavFile::Read(const std::string& path, std::vector<float>& samples, int& sampleRate,
                   std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the file";
        return false;
    }
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0) {
        error = path + ": not a WAV file";
        return false;
    }
    int channels = 0;
    int bits = 0;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= s.size()) {
        std::string id = s.substr(at, 4);
        uint32_t size = Get32(s, at + 4);
        size_t body = at + 8;
        // Subtracting from the file size, which the loop condition keeps at or above `body`,
        // avoids a sum that could overflow with a huge chunk size.
        if (size > s.size() - body) {
            error = path + ": chunk '" + id + "' runs past the end of the file";
            return false;
        }
        if (id == "fmt ") {
            // The size test comes first so that the reads up to `body + 15` stay inside the chunk.
            if (size < 16 || Get16(s, body) != 1) {
                error = path + ": only PCM WAV files are supported";
                return false;
            }
            channels = Get16(s, body + 2);
            sampleRate = static_cast<int>(Get32(s, body + 4));
            bits = Get16(s, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || bits != 16 || channels < 1 || sampleRate <= 0) {
                error = path + ": only 16-bit PCM WAV files with a format chunk first are supported";
                return false;
            }
            // Integer division drops an incomplete last frame: 10 bytes of stereo make 2 frames.
            size_t frames = size / (2 * channels);
            samples.assign(frames, 0.0f);
            for (size_t f = 0; f < frames; ++f) {
                double sum = 0.0;
                for (int c = 0; c < channels; ++c) {
                    sum += static_cast<int16_t>(Get16(s, body + (f * channels + c) * 2)) / 32767.0;
                }
                samples[f] = static_cast<float>(sum / channels);
            }
            return true;
        }
        // Chunks are padded to an even length, and the pad byte isn't counted in `size`: a 5-byte
        // chunk advances by 6.
        at = body + size + (size & 1);
    }
    error = path + ": no audio data";
    return false;
}

}  // namespace soundbuild
