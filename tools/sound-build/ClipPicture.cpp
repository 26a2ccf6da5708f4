/*
 * Renders a clip into one image, with the waveform on top and a log-frequency spectrogram below,
 * and saves it as a PNG. Both parts spread the whole clip over the same columns, so a sound lines
 * up vertically in the two. Save owns the surface from creation to release, and Fft and HeatColour
 * turn each column's samples into pixels.
 */
#include "ClipPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <complex>

namespace soundbuild {

namespace {

constexpr int WIDTH = 1200;
constexpr int WAVE_HEIGHT = 180;
constexpr int SPECTRUM_HEIGHT = 320;
// Must stay a power of two, because Fft halves its input down to pairs.
constexpr int FFT_SIZE = 1024;

// Transforms `a` in place and leaves the result unscaled, so the caller divides by the size it
// needs.
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the elements in bit-reversed order, with `j` counting up from the top bit: for 1024
    // elements, index 1 pairs with 512 and 2 with 256. Swapping only when i < j keeps a pair from
    // being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Merges transforms of half the length into ones of `len`, doubling until the whole array is
    // covered. `wn` is the twiddle factor, turned by `w` at each step.
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> w(std::cos(-2 * M_PI / len), std::sin(-2 * M_PI / len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wn(1.0);
            for (size_t j = 0; j < len / 2; ++j) {
                auto u = a[i + j];
                auto v = a[i + j + len / 2] * wn;
                a[i + j] = u + v;
                a[i + j + len / 2] = u - v;
                wn *= w;
            }
        }
    }
}

// Dark blue through orange to pale yellow, so quiet partials still show against silence.
Uint32 HeatColour(const SDL_PixelFormat* format, double x) {
    // Values outside 0 to 1 take the end colours: 0 gives (0, 0, 53) and 1 gives (255, 255, 38).
    x = std::clamp(x, 0.0, 1.0);
    auto r = static_cast<Uint8>(255 * std::clamp(x * 1.6, 0.0, 1.0));
    auto g = static_cast<Uint8>(255 * std::clamp((x - 0.35) * 1.6, 0.0, 1.0));
    auto b = static_cast<Uint8>(255 * std::clamp(0.35 + x * 0.4 - std::max(0.0, x - 0.6) * 1.5, 0.0, 1.0) *
                                (x > 0.85 ? 1.0 : 0.6));
    return SDL_MapRGBA(format, r, g, b, 255);
}

}  // namespace

bool ClipPicture::Save(const std::vector<float>& samples, double sampleRate, const std::string& path,
                       std::string& error) {
    if (samples.empty()) {
        error = "nothing to draw: the clip is empty";
        return false;
    }
    const int height = WAVE_HEIGHT + SPECTRUM_HEIGHT;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = std::string("cannot create a surface: ") + SDL_GetError();
        return false;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 12, 12, 20, 255));
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    // SDL gives the pitch in bytes, and it may exceed the visible width; dividing by 4 turns it
    // into 32-bit pixels.
    const int pitch = surface->pitch / 4;
    auto put = [&](int x, int y, Uint32 c) {
        // Points outside the picture are dropped, so samples beyond full scale cannot write
        // outside the surface.
        if (x >= 0 && x < WIDTH && y >= 0 && y < height) pixels[y * pitch + x] = c;
    };

    // Waveform: min-max per column, red where the signal reaches full scale.
    Uint32 wave = SDL_MapRGBA(surface->format, 120, 220, 140, 255);
    Uint32 clip = SDL_MapRGBA(surface->format, 255, 60, 60, 255);
    Uint32 axis = SDL_MapRGBA(surface->format, 60, 60, 80, 255);
    const int mid = WAVE_HEIGHT / 2;
    for (int x = 0; x < WIDTH; ++x) put(x, mid, axis);
    const size_t n = samples.size();
    for (int x = 0; x < WIDTH; ++x) {
        size_t a = n * x / WIDTH;
        // Gives each column at least one sample, even when the clip has fewer samples than the
        // picture has columns.
        size_t b = std::max(a + 1, n * (x + 1) / WIDTH);
        float lo = 1.0f, hi = -1.0f;
        for (size_t i = a; i < b && i < n; ++i) {
            lo = std::min(lo, samples[i]);
            hi = std::max(hi, samples[i]);
        }
        bool full = hi >= 0.999f || lo <= -0.999f;
        // Rows grow downwards, so the highest sample gives the top row: 1.0 lands on row 2 and
        // -1.0 on row 178.
        int y0 = mid - static_cast<int>(hi * (mid - 2));
        int y1 = mid - static_cast<int>(lo * (mid - 2));
        for (int y = y0; y <= y1; ++y) put(x, y, full ? clip : wave);
    }

    // Spectrogram: one Hann-windowed FFT per column, log frequency from 40 Hz up, -90..0 dB.
    std::vector<double> window(FFT_SIZE);
    for (int i = 0; i < FFT_SIZE; ++i) window[i] = 0.5 - 0.5 * std::cos(2 * M_PI * i / (FFT_SIZE - 1));
    const double nyquist = sampleRate / 2;
    const double lowest = 40.0;
    // Maps 40 Hz to the bottom row, 499, and half the sample rate to row 180. At 44100 Hz, 1 kHz
    // lands on row 337.
    auto rowOf = [&](double hz) {
        double frac = std::log(hz / lowest) / std::log(nyquist / lowest);
        return WAVE_HEIGHT + SPECTRUM_HEIGHT - 1 - static_cast<int>(frac * (SPECTRUM_HEIGHT - 1));
    };
    std::vector<std::complex<double>> bins(FFT_SIZE);
    for (int x = 0; x < WIDTH; ++x) {
        long centre = static_cast<long>(n * (x + 0.5) / WIDTH);
        for (int i = 0; i < FFT_SIZE; ++i) {
            long at = centre - FFT_SIZE / 2 + i;
            // Positions before or after the clip read as silence, so the first and last columns
            // still get a full window.
            double v = at >= 0 && at < static_cast<long>(n) ? samples[at] : 0.0;
            bins[i] = v * window[i];
        }
        Fft(bins);
        for (int y = 0; y < SPECTRUM_HEIGHT; ++y) {
            double frac = static_cast<double>(SPECTRUM_HEIGHT - 1 - y) / (SPECTRUM_HEIGHT - 1);
            double hz = lowest * std::pow(nyquist / lowest, frac);
            // Picks the nearest bin: 1 kHz at 44100 Hz is 23.2, so bin 23. Bins are about 43 Hz
            // apart there, so neighbouring low rows often share one.
            int bin =
                std::clamp(static_cast<int>(std::lround(hz / sampleRate * FFT_SIZE)), 0, FFT_SIZE / 2 - 1);
            // A full-scale sine centred on a bin reaches a quarter of the FFT size, as the Hann
            // window halves the usual half. Dividing by that puts it at 0 dB.
            double mag = std::abs(bins[bin]) / (FFT_SIZE / 4);
            // The small offset keeps the logarithm finite for silence, at -180 dB, which takes the
            // darkest colour.
            double db = 20 * std::log10(mag + 1e-9);
            put(x, WAVE_HEIGHT + y, HeatColour(surface->format, (db + 90) / 90));
        }
    }
    // Faint marks at 100 Hz, 1 kHz and 10 kHz make pitches and noise bands readable.
    for (double f : {100.0, 1000.0, 10000.0}) {
        // A mark above the shown range would land in the waveform area.
        if (f >= nyquist) continue;
        int y = rowOf(f);
        for (int x = 0; x < WIDTH; x += 6) put(x, y, axis);
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    // The error is read before the surface is freed, and both outcomes go through the release
    // below.
    if (!ok) error = std::string("cannot save ") + path + ": " + IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace soundbuild
