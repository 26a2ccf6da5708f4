#include "engine/render/LineBreaks.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace engine {

namespace {

bool IsIdeographic(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF);
}

bool IsKanji(uint32_t cp) {
    return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) || cp == 0x3005;  // 々 repeats one
}

bool IsHiragana(uint32_t cp) { return cp >= 0x3041 && cp <= 0x309F; }

// Iterators are costly to build and not thread-safe; each thread keeps its own pair.
struct Breakers {
    std::unique_ptr<icu::BreakIterator> phrase, strict;
    bool ok = false;
    Breakers() {
        UErrorCode status = U_ZERO_ERROR;
        phrase.reset(icu::BreakIterator::createLineInstance(icu::Locale("ja@lw=phrase"), status));
        UErrorCode strictStatus = U_ZERO_ERROR;
        strict.reset(icu::BreakIterator::createLineInstance(icu::Locale("ja@lb=strict"), strictStatus));
        ok = U_SUCCESS(status) && U_SUCCESS(strictStatus) && phrase && strict;
    }
};

Breakers& ThreadBreakers() {
    thread_local Breakers breakers;
    return breakers;
}

void Mark(icu::BreakIterator& it, const icu::UnicodeString& text, const std::vector<size_t>& unitToPoint,
          BreakKind kind, std::vector<BreakKind>& out) {
    it.setText(text);
    for (int32_t at = it.next(); at != icu::BreakIterator::DONE; at = it.next()) {
        if (at <= 0 || at >= text.length()) continue;
        const size_t point = unitToPoint[static_cast<size_t>(at)];
        if (out[point] < kind) out[point] = kind;
    }
}

}  // namespace

std::vector<BreakKind> FindLineBreaks(const std::vector<uint32_t>& cps) {
    std::vector<BreakKind> out(cps.size(), BreakKind::None);
    if (cps.size() < 2) return out;
    Breakers& breakers = ThreadBreakers();
    if (!breakers.ok) {
        for (size_t i = 1; i < cps.size(); ++i)
            if (cps[i - 1] == ' ' || IsIdeographic(cps[i - 1]) || IsIdeographic(cps[i])) out[i] = BreakKind::Phrase;
        return out;
    }
    icu::UnicodeString text;
    std::vector<size_t> unitToPoint;
    unitToPoint.reserve(cps.size() + 1);
    for (size_t i = 0; i < cps.size(); ++i) {
        text.append(static_cast<UChar32>(cps[i]));
        while (unitToPoint.size() < static_cast<size_t>(text.length())) unitToPoint.push_back(i);
    }
    unitToPoint.push_back(cps.size());
    Mark(*breakers.strict, text, unitToPoint, BreakKind::Character, out);
    std::vector<BreakKind> phrases(cps.size(), BreakKind::None);
    Mark(*breakers.phrase, text, unitToPoint, BreakKind::Phrase, phrases);
    // A break the strict rules forbid (before 。 or a small kana) is never taken, even between phrases.
    // The phrase model now and then cuts a word from its kana ending (強|く); a phrase never starts
    // with the hiragana that follows a kanji, so such a cut is only a last resort.
    for (size_t i = 0; i < cps.size(); ++i)
        if (out[i] != BreakKind::None && phrases[i] == BreakKind::Phrase &&
            !(i > 0 && IsKanji(cps[i - 1]) && IsHiragana(cps[i])))
            out[i] = BreakKind::Phrase;
    out[0] = BreakKind::None;
    return out;
}

}  // namespace engine
