/*
 * Turns the text of a sound definition into patches and channels of timed notes, stopping at the
 * first fault with its file and line. ParseText runs one FileReader over the text, which hands
 * each line to the open patch, the open channel or the top-level keywords. Channel words are only
 * collected until the channel's 'end'; then repeats are expanded and notes placed in beats. A
 * library is read by a second FileReader into the same definition, so patches must be defined
 * before lines that name them. Total lengths are checked last, as tempo and loop may follow the
 * channels.
 */
#include "SoundParser.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace soundbuild {

namespace {

// Slack in beats for comparing positions: triplet lengths such as 1/3 are not exact in binary, so
// their sums can land just beside a whole beat.
constexpr double EPSILON = 1e-6;
// Repeats are nested freely, so the expanded length is bounded to keep a typo from eating memory.
constexpr size_t MAX_EXPANDED_TOKENS = 200000;
// Limits the written length of a channel; release and echo tails come on top.
constexpr double MAX_SECONDS = 120.0;

// One word of a channel's sequence. It keeps its own line because tokens are worked on at the
// channel's 'end', when the reader's current line has moved on.
struct Token {
    std::string Text;
    int Line = 0;
};

// Uses the stream's default format, so 4.0 reads as '4' in messages and long fractions are cut to
// six significant digits.
std::string FormatNumber(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// Drops '\r', so Windows line endings parse the same. Blank lines are kept, because a line's index
// gives its number in messages.
std::vector<std::string> ReadLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(current);
            current.clear();
        } else if (c != '\r') {
            current += c;
        }
    }
    // A last line without a newline still counts, while text ending in a newline adds no empty
    // line.
    if (!current.empty()) lines.push_back(current);
    return lines;
}

// Accepts digits with at most one closing '.' or 't', as in '8', '4.' or '8t'. It checks only the
// form: '3' passes here and is refused later by Duration.
bool IsDurationToken(const std::string& t) {
    if (t.empty() || !std::isdigit(static_cast<unsigned char>(t[0]))) return false;
    for (size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (std::isdigit(static_cast<unsigned char>(c))) continue;
        if ((c == '.' || c == 't') && i + 1 == t.size()) continue;
        return false;
    }
    return true;
}

/// Parses lines of one file; knows its name for messages and shares the patch list with includes.
class FileReader {
  public:
    // Keeps references to libraryDir and def, so both must outlive the reader.
    FileReader(std::string file, const std::string& libraryDir, SoundDefinition& def, bool libraryOnly)
        : _file(std::move(file)), _libraryDir(libraryDir), _def(def), _libraryOnly(libraryOnly) {}

    void Read(const std::string& text) {
        auto lines = ReadLines(text);
        for (size_t i = 0; i < lines.size(); ++i) {
            _line = static_cast<int>(i) + 1;
            std::string line = lines[i];
            auto hash = line.find('#');
            // '#' also marks sharps, so a comment starts only at a '#' that begins a word.
            while (hash != std::string::npos) {
                // 'C#4' stays whole, as its '#' follows a letter, while 'C4 # low' is cut after
                // 'C4 '.
                if (hash == 0 || std::isspace(static_cast<unsigned char>(line[hash - 1]))) {
                    line = line.substr(0, hash);
                    break;
                }
                hash = line.find('#', hash + 1);
            }
            auto words = SplitWords(line);
            if (words.empty()) continue;
            ReadLine(words);
        }
        _line = static_cast<int>(lines.size());
        // An unclosed block is reported at its opening line, which helps more than the end of the
        // text would.
        if (_inPatch) Fail(_blockLine, "patch '" + _patch.Name + "' has no 'end'");
        if (_inChannel) Fail(_blockLine, "channel '" + _channel.Name + "' has no 'end'");
    }

  private:
    [[noreturn]] void Fail(int line, const std::string& message) const {
        throw SoundParseError(_file, line, message);
    }
    [[noreturn]] void Fail(const std::string& message) const { Fail(_line, message); }

    double Number(const std::string& word, const std::string& what, double lo, double hi) const {
        char* end = nullptr;
        double v = std::strtod(word.c_str(), &end);
        // strtod stops at the first character it cannot use, so the end pointer catches '12x'. An
        // empty word, as from the curve point '0:', would pass that test and needs its own; 'inf'
        // and 'nan' parse but are not finite.
        if (word.empty() || end != word.c_str() + word.size() || !std::isfinite(v)) {
            Fail(what + ": '" + word + "' is not a number");
        }
        if (v < lo || v > hi) {
            Fail(what + " " + FormatNumber(v) + " is outside " + FormatNumber(lo) + " to " +
                 FormatNumber(hi));
        }
        return v;
    }

    int WholeNumber(const std::string& word, const std::string& what, int lo, int hi) const {
        double v = Number(word, what, lo, hi);
        // Number has already checked the range, so the cast below fits an int for the small bounds
        // used here.
        if (v != std::floor(v)) Fail(what + " must be a whole number, not '" + word + "'");
        return static_cast<int>(v);
    }

    void Expect(const std::vector<std::string>& w, size_t lo, size_t hi, const std::string& usage) const {
        if (w.size() < lo || w.size() > hi) Fail("expected '" + usage + "'");
    }

    // Returns -1 when no finished patch has this name. An index stays valid while reading goes on,
    // since patches are only appended.
    int FindPatch(const std::string& name) const {
        for (size_t i = 0; i < _def.Patches.size(); ++i) {
            if (_def.Patches[i].Name == name) return static_cast<int>(i);
        }
        return -1;
    }

    // An open block takes each line until its own 'end', so blocks cannot nest.
    void ReadLine(const std::vector<std::string>& w) {
        if (_inPatch) return ReadPatchLine(w);
        if (_inChannel) return ReadChannelLine(w);
        const std::string& key = w[0];
        if (key == "patch") {
            Expect(w, 2, 4, "patch NAME [from BASE]");
            // Library patches share this list, so a clash with one of them fails too, and so does
            // using a library with patches twice.
            if (FindPatch(w[1]) >= 0) Fail("patch '" + w[1] + "' is defined twice");
            _patch = Patch{};
            if (w.size() > 2) {
                if (w.size() != 4 || w[2] != "from") Fail("expected 'patch NAME [from BASE]'");
                int base = FindPatch(w[3]);
                if (base < 0) Fail("unknown patch '" + w[3] + "'");
                // Copies all settings of the base; the lines that follow override single ones. A
                // patch joins the list only at its 'end', so it cannot be its own base.
                _patch = _def.Patches[base];
            }
            _patch.Name = w[1];
            _inPatch = true;
            _blockLine = _line;
            return;
        }
        // This also refuses 'use' inside a library, so libraries cannot include each other in a
        // circle.
        if (_libraryOnly) Fail("a patch library holds only patches, not '" + key + "'");
        if (key == "tempo") {
            Expect(w, 2, 2, "tempo BPM");
            _def.Tempo = Number(w[1], "tempo", 20, 2000);
        } else if (key == "meter") {
            Expect(w, 2, 2, "meter BEATS");
            // Bar lines are checked at a channel's 'end' against the meter known by then, so a
            // meter that differs from the default must come before the channels.
            _def.BeatsPerBar = WholeNumber(w[1], "meter", 1, 16);
        } else if (key == "loop") {
            Expect(w, 2, 2, "loop BARS");
            _def.LoopBars = WholeNumber(w[1], "loop", 1, 512);
        } else if (key == "level") {
            Expect(w, 2, 2, "level DB");
            _def.LevelDb = Number(w[1], "level", -24, 12);
        } else if (key == "use") {
            Expect(w, 2, 2, "use LIBRARY");
            Use(w[1]);
        } else if (key == "channel") {
            Expect(w, 3, 3, "channel NAME PATCH");
            for (const auto& c : _def.Channels) {
                if (c.Name == w[1]) Fail("channel '" + w[1] + "' is defined twice");
            }
            _channelPatch = FindPatch(w[2]);
            if (_channelPatch < 0) Fail("unknown patch '" + w[2] + "'");
            _channel = Channel{};
            _channel.Name = w[1];
            _channel.Line = _line;
            _tokens.clear();
            _inChannel = true;
            _blockLine = _line;
        } else {
            Fail("unknown keyword '" + key + "'");
        }
    }

    void Use(const std::string& name) {
        namespace fs = std::filesystem;
        fs::path path = fs::path(_libraryDir) / (name + ".patch");
        std::ifstream in(path, std::ios::binary);
        if (!in) Fail("cannot read patch library '" + path.string() + "'");
        std::stringstream text;
        text << in.rdbuf();
        // Library patches land in the caller's definition, while faults name the library file and
        // the line inside it.
        FileReader library(path.string(), _libraryDir, _def, true);
        library.Read(text.str());
    }

    // Settings change the working copy, and only 'end' adds it to the definition. When a setting
    // is given twice, the later line wins.
    void ReadPatchLine(const std::vector<std::string>& w) {
        const std::string& key = w[0];
        Patch& p = _patch;
        if (key == "end") {
            Expect(w, 1, 1, "end");
            _def.Patches.push_back(p);
            _inPatch = false;
        } else if (key == "wave") {
            Expect(w, 2, 3, "wave square|triangle|saw|sine|noise [DUTY]");
            static const std::pair<const char*, Wave> shapes[] = {{"square", Wave::Square},
                                                                  {"triangle", Wave::Triangle},
                                                                  {"saw", Wave::Saw},
                                                                  {"sine", Wave::Sine},
                                                                  {"noise", Wave::Noise}};
            bool found = false;
            for (const auto& [n, s] : shapes) {
                if (w[1] == n) {
                    p.Shape = s;
                    found = true;
                }
            }
            if (!found) Fail("unknown wave '" + w[1] + "'");
            // Without a number, the duty from an earlier line or from the base patch stays.
            if (w.size() == 3) p.Duty = Number(w[2], "duty", 0.01, 0.99);
        } else if (key == "duty") {
            Expect(w, 2, 2, "duty FRACTION");
            p.Duty = Number(w[1], "duty", 0.01, 0.99);
        } else if (key == "adsr") {
            Expect(w, 5, 5, "adsr ATTACK DECAY SUSTAIN RELEASE");
            p.Attack = Number(w[1], "attack", 0, 30);
            p.Decay = Number(w[2], "decay", 0, 30);
            p.Sustain = Number(w[3], "sustain", 0, 1);
            p.Release = Number(w[4], "release", 0, 30);
        } else if (key == "gate") {
            Expect(w, 2, 2, "gate FRACTION");
            p.Gate = Number(w[1], "gate", 0.05, 1);
        } else if (key == "vibrato") {
            Expect(w, 3, 4, "vibrato RATE DEPTH [DELAY]");
            p.VibratoRate = Number(w[1], "vibrato rate", 0, 40);
            p.VibratoDepth = Number(w[2], "vibrato depth", 0, 12);
            // Unlike the duty after 'wave', an omitted delay goes back to 0 even when the base
            // patch has one.
            p.VibratoDelay = w.size() > 3 ? Number(w[3], "vibrato delay", 0, 10) : 0.0;
        } else if (key == "tremolo") {
            Expect(w, 3, 3, "tremolo RATE DEPTH");
            p.TremoloRate = Number(w[1], "tremolo rate", 0, 100);
            p.TremoloDepth = Number(w[2], "tremolo depth", 0, 1);
        } else if (key == "chorus") {
            Expect(w, 2, 2, "chorus CENTS");
            p.ChorusCents = Number(w[1], "chorus", 0, 100);
        } else if (key == "noise") {
            Expect(w, 2, 2, "noise MIX");
            p.NoiseMix = Number(w[1], "noise mix", 0, 1);
        } else if (key == "pitch") {
            Expect(w, 2, 64, "pitch TIME:SEMITONES ...");
            p.PitchCurve = Curve(w, 1, -48, 48, "pitch");
        } else if (key == "lowpass") {
            Expect(w, 2, 64, "lowpass HZ [TIME:HZ ...]");
            // The first number becomes the point at 0 s, so 'lowpass 800 0.5:200' starts at 800 Hz
            // and reaches 200 Hz at 0.5 s. Curve refuses negative times, so the joined list stays
            // in order.
            p.LowpassCurve = {{0.0, Number(w[1], "lowpass", 20, 20000)}};
            auto rest = Curve(w, 2, 20, 20000, "lowpass");
            p.LowpassCurve.insert(p.LowpassCurve.end(), rest.begin(), rest.end());
        } else if (key == "highpass") {
            Expect(w, 2, 2, "highpass HZ");
            p.HighpassHz = Number(w[1], "highpass", 0, 20000);
        } else if (key == "volume") {
            Expect(w, 2, 2, "volume LEVEL");
            p.Volume = Number(w[1], "volume", 0, 4);
        } else {
            Fail("unknown patch setting '" + key + "'");
        }
    }

    // Reads the words from index `from` on as TIME:VALUE points; when none are left, the curve is
    // empty.
    std::vector<Breakpoint> Curve(const std::vector<std::string>& w, size_t from, double lo, double hi,
                                  const std::string& what) const {
        std::vector<Breakpoint> points;
        for (size_t i = from; i < w.size(); ++i) {
            auto colon = w[i].find(':');
            if (colon == std::string::npos) Fail(what + ": expected TIME:VALUE, got '" + w[i] + "'");
            Breakpoint b;
            b.Time = Number(w[i].substr(0, colon), what + " time", 0, 60);
            b.Value = Number(w[i].substr(colon + 1), what, lo, hi);
            // Equal times are allowed and make a sudden jump. The synthesizer searches the points
            // front to back and relies on this order.
            if (!points.empty() && b.Time < points.back().Time) Fail(what + ": times must not go backwards");
            points.push_back(b);
        }
        return points;
    }

    // 'end', 'volume' and 'echo' count only as the first word of a line; other lines are sequence
    // text. As tokens pile up until 'end', a bracket may open on one line and close on another.
    void ReadChannelLine(const std::vector<std::string>& w) {
        const std::string& key = w[0];
        if (key == "end") {
            Expect(w, 1, 1, "end");
            BuildChannel();
            _def.Channels.push_back(_channel);
            _inChannel = false;
        } else if (key == "volume") {
            Expect(w, 2, 2, "volume LEVEL");
            _channel.Volume = Number(w[1], "volume", 0, 4);
        } else if (key == "echo") {
            Expect(w, 3, 3, "echo BEATS FEEDBACK");
            _channel.EchoBeats = Number(w[1], "echo beats", 0.01, 16);
            _channel.EchoFeedback = Number(w[2], "echo feedback", 0, 0.9);
        } else {
            for (const auto& word : w) SplitSequenceWord(word);
        }
    }

    // Brackets may touch notes ("[C4" or "G4]3"), so they are split off into tokens of their own.
    void SplitSequenceWord(const std::string& word) {
        std::string current;
        auto flush = [&] {
            // Empty text is not stored, so later code can read a token's first character without a
            // check.
            if (!current.empty()) _tokens.push_back({current, _line});
            current.clear();
        };
        for (size_t i = 0; i < word.size(); ++i) {
            char c = word[i];
            if (c == '[') {
                flush();
                _tokens.push_back({"[", _line});
            } else if (c == ']') {
                flush();
                std::string close = "]";
                // Digits right after ']' belong to it: 'G4]3' becomes 'G4' and ']3'.
                while (i + 1 < word.size() && std::isdigit(static_cast<unsigned char>(word[i + 1]))) {
                    close += word[++i];
                }
                _tokens.push_back({close, _line});
            } else {
                current += c;
            }
        }
        flush();
    }

    // Returns the repeat count of the ']' that closed this level, or 0 at the end of the tokens.
    int Expand(size_t& i, std::vector<Token>& out, int openLine) const {
        while (i < _tokens.size()) {
            const Token& t = _tokens[i];
            if (t.Text == "[") {
                ++i;
                std::vector<Token> inner;
                // The call moves i past the matching ']' and fills inner with deeper repeats
                // already expanded: '[C4 [D4]3]2' becomes C4 D4 D4 D4, twice.
                int count = Expand(i, inner, t.Line);
                // 0 can only mean that the tokens ran out, because a closing bracket returns at
                // least 1.
                if (count == 0) Fail(t.Line, "'[' is never closed");
                for (int r = 0; r < count; ++r) {
                    // Tested before each copy, so a repeat fails before it takes the list past the
                    // limit.
                    if (out.size() + inner.size() > MAX_EXPANDED_TOKENS)
                        Fail(t.Line, "repeats expand too far");
                    out.insert(out.end(), inner.begin(), inner.end());
                }
            } else if (t.Text[0] == ']') {
                // Lines count from 1, so an openLine of 0 marks the top level, where no bracket is
                // open.
                if (openLine == 0) Fail(t.Line, "']' without a matching '['");
                ++i;
                // A bare ']' plays the passage twice.
                if (t.Text.size() == 1) return 2;
                // More than three digits become 0 and fail the range check, so atoi sees only
                // small numbers.
                int count = t.Text.size() <= 4 ? std::atoi(t.Text.c_str() + 1) : 0;
                if (count < 1 || count > 256) Fail(t.Line, "repeat count must be 1 to 256");
                return count;
            } else {
                out.push_back(t);
                ++i;
            }
        }
        return 0;
    }

    // Gives the length in beats, a beat being a quarter note: '4' is 1, '8.' is 0.5 * 1.5 = 0.75,
    // and '8t' is 0.5 * 2/3, so three of them fill one beat. Expects a token that passed
    // IsDurationToken.
    double Duration(const Token& t) const {
        std::string digits = t.Text;
        double scale = 1.0;
        if (digits.back() == '.') {
            scale = 1.5;
            digits.pop_back();
        } else if (digits.back() == 't') {
            scale = 2.0 / 3.0;
            digits.pop_back();
        }
        // A number of three or more digits becomes 0, which is not an accepted length.
        int n = digits.size() <= 2 ? std::atoi(digits.c_str()) : 0;
        if (n != 1 && n != 2 && n != 4 && n != 8 && n != 16 && n != 32 && n != 64) {
            Fail(t.Line, "unknown length '" + t.Text + "' (use 1, 2, 4, 8, 16, 32 or 64, with '.' or 't')");
        }
        return 4.0 / n * scale;
    }

    // Returns the MIDI number: 'C4' is 5 * 12 + 0 = 60 and 'Bb3' is 4 * 12 + 10 = 58. The octave
    // belongs to the letter before the sharp or flat, so 'Cb4' is 59 and 'B#4' is 72.
    int Pitch(const std::string& text, int line) const {
        static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
        if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') Fail(line, "unknown note '" + text + "'");
        int semi = semis[text[0] - 'A'];
        size_t i = 1;
        if (text[i] == '#') {
            ++semi;
            ++i;
        } else if (text[i] == 'b') {
            --semi;
            ++i;
        }
        // Exactly one character, the octave digit, must be left, so both 'C#' and 'C10' fail.
        if (i + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) {
            Fail(line, "unknown note '" + text + "'");
        }
        int octave = text[i] - '0';
        return (octave + 1) * 12 + semi;
    }

    // Walks the expanded tokens once; position, length, velocity and patch carry over until a
    // token changes them. 'C4 8 D4 E4' gives three half-beat notes at beats 0, 0.5 and 1. Repeats
    // are already unrolled, so a change made inside brackets also holds for the next pass.
    void BuildChannel() {
        std::vector<Token> seq;
        size_t i = 0;
        Expand(i, seq, 0);

        double pos = 0.0;
        double length = 1.0;
        double velocity = 1.0;
        int patch = _channelPatch;
        std::vector<size_t> last;  // notes of the latest chord, lengthened by a tie
        bool afterRest = false;
        auto takeLength = [&](size_t& k) {
            // Takes the next token if it is a length and moves k past it; otherwise the previous
            // length applies again.
            if (k + 1 < seq.size() && IsDurationToken(seq[k + 1].Text)) length = Duration(seq[++k]);
            return length;
        };
        for (size_t k = 0; k < seq.size(); ++k) {
            const Token& t = seq[k];
            const std::string& s = t.Text;
            if (s == "|") {
                double bar = _def.BeatsPerBar;
                // The added slack lets a position just short of a bar line wrap to nearly 0. With
                // 4 beats, 3.9999999 gives about 0.0000009 and passes, while 3.5 fails.
                double into = std::fmod(pos + EPSILON, bar);
                if (into > 2 * EPSILON) {
                    Fail(t.Line, "bar line " + FormatNumber(into) + " beats into a bar of " +
                                     FormatNumber(bar) + " (at beat " + FormatNumber(pos) + ")");
                }
            } else if (s[0] == '@') {
                // Holds for the notes that follow; those already placed keep their patch.
                patch = FindPatch(s.substr(1));
                if (patch < 0) Fail(t.Line, "unknown patch '" + s.substr(1) + "'");
            } else if (s[0] == 'v' && s.size() > 1 && std::isdigit(static_cast<unsigned char>(s[1]))) {
                // Number reports faults at _line, which is the channel's 'end' by now, so the
                // token's own line is swapped in for the call.
                int saved = _line;
                _line = t.Line;
                velocity = Number(s.substr(1), "velocity", 0, 100) / 100.0;
                _line = saved;
            } else if (s == "_") {
                double len = takeLength(k);
                if (last.empty() && !afterRest) Fail(t.Line, "tie '_' with no note before it");
                // Lengthens the notes of the latest chord in place instead of striking them again.
                // `last` stays set, so ties can be chained; after a rest it is empty and the tie
                // only extends the silence.
                for (size_t n : last) _channel.Notes[n].LengthBeats += len;
                pos += len;
            } else if (s == "r") {
                pos += takeLength(k);
                last.clear();
                afterRest = true;
            } else if (IsDurationToken(s)) {
                Fail(t.Line, "length '" + s + "' with no note before it");
            } else {
                std::vector<int> pitches;
                size_t start = 0;
                while (true) {
                    auto plus = s.find('+', start);
                    // For the last pitch plus is npos, and substr cuts the oversized count to the
                    // rest of the word. An empty part, as in 'C4+', fails in Pitch.
                    pitches.push_back(Pitch(s.substr(start, plus - start), t.Line));
                    if (plus == std::string::npos) break;
                    start = plus + 1;
                }
                double len = takeLength(k);
                last.clear();
                afterRest = false;
                for (int midi : pitches) {
                    // Indices survive when the vector grows and moves its notes; pointers would
                    // not.
                    last.push_back(_channel.Notes.size());
                    _channel.Notes.push_back({pos, len, midi, velocity, patch, t.Line});
                }
                pos += len;
            }
        }
        // Rests count too, so a channel can be padded with silence to fill a loop.
        _channel.LengthBeats = pos;
    }

    std::string _file;
    const std::string& _libraryDir;
    SoundDefinition& _def;
    bool _libraryOnly;
    // Line being read, counted from 1; Fail reports it when given no other.
    int _line = 0;
    int _blockLine = 0;
    bool _inPatch = false;
    bool _inChannel = false;
    Patch _patch;
    Channel _channel;
    // Index of the patch a channel starts with, until an '@' word switches to another.
    int _channelPatch = 0;
    std::vector<Token> _tokens;
};

}  // namespace

// The base class is built first and still reads `file`; only then is it moved into _file.
SoundParseError::SoundParseError(std::string file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message),
      _file(std::move(file)),
      _line(line) {}

SoundParser::SoundParser(std::string patchLibraryDir) : _patchLibraryDir(std::move(patchLibraryDir)) {}

SoundDefinition SoundParser::ParseFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SoundParseError(path, 0, "cannot read the file");
    std::stringstream text;
    text << in.rdbuf();
    return ParseText(text.str(), path);
}

SoundDefinition SoundParser::ParseText(const std::string& text, const std::string& sourceName) const {
    SoundDefinition def;
    def.SourcePath = sourceName;
    def.Name = std::filesystem::path(sourceName).stem().string();
    FileReader reader(sourceName, _patchLibraryDir, def, false);
    reader.Read(text);
    if (def.Channels.empty()) throw SoundParseError(sourceName, 1, "no channel: the sound would be silent");
    bool anyNote = false;
    for (const auto& c : def.Channels) {
        anyNote = anyNote || !c.Notes.empty();
        if (!def.IsLoop()) continue;
        double loopBeats = static_cast<double>(def.LoopBars) * def.BeatsPerBar;
        // A loop needs each channel to fill it, even one of rests alone: 4 bars of 4 beats take 16
        // beats. EPSILON absorbs the rounding of triplets.
        if (std::fabs(c.LengthBeats - loopBeats) > EPSILON) {
            throw SoundParseError(sourceName, c.Line,
                                  "channel '" + c.Name + "' lasts " + FormatNumber(c.LengthBeats) +
                                      " beats but the loop is " + FormatNumber(loopBeats) + " beats (" +
                                      std::to_string(def.LoopBars) + " bars of " +
                                      std::to_string(def.BeatsPerBar) + ")");
        }
    }
    if (!anyNote) throw SoundParseError(sourceName, 1, "no notes: the sound would be silent");
    // A typo in a tempo or a loop must not turn into gigabytes of samples.
    for (const auto& c : def.Channels) {
        // At 120 BPM a beat lasts 0.5 s, so 240 beats just reach the limit.
        double seconds = c.LengthBeats * def.SecondsPerBeat();
        if (seconds > MAX_SECONDS) {
            throw SoundParseError(sourceName, c.Line,
                                  "channel '" + c.Name + "' lasts " + FormatNumber(std::round(seconds)) +
                                      " s; a sound may last at most " + FormatNumber(MAX_SECONDS) + " s");
        }
    }
    return def;
}

}  // namespace soundbuild
