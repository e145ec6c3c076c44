/*
 * Compares UTF-8 texts first by their letters, ignoring case and accents, and then by their
 * case-folded characters, so accents break ties. It also finds the text a trigram index can search
 * for in a wildcard pattern, and it compiles and matches patterns built from *, ?, # and [...].
 * Bytes are decoded by nextCodePoint and folded by fold. letterOf strips accents through a table
 * that is built once. LikePattern folds its pattern into tokens and character ranges when it is
 * constructed, and folds each text it tests the same way.
 */
#include "platform/database/TextRules.h"

#include <QChar>
#include <algorithm>
#include <string>

namespace vorna::db::text {

namespace {

// ASCII capitals are lowered by adding 32 ('Q' 0x51 gives 0x71); every other code point goes
// through Qt's case folding.
inline char32_t fold(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    return QChar::toCaseFolded(c);
}

// Next code point of a UTF-8 text; a stray byte counts as itself (Latin-1), so a
// badly encoded text still compares consistently.
inline char32_t nextCodePoint(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char b = *p++;
    if (b < 0x80)
        return b;
    int extra;
    char32_t c;
    // The lead byte gives the number of continuation bytes: 110xxxxx one, 1110xxxx two, 11110xxx
    // three. Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    if ((b & 0xE0) == 0xC0) {
        extra = 1;
        c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
        c = b & 0x07;
    } else
        return b;
    // A cut-off or broken sequence gives back its lead byte alone. p has then passed only that
    // byte, so the bytes after it are decoded on their own.
    if (end - p < extra)
        return b;
    for (int i = 0; i < extra; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return b;
        c = (c << 6) | (p[i] & 0x3F);
    }
    p += extra;
    return c;
}

void foldInto(const char* utf8, int len, std::u32string& out)
{
    // Cleared first, so a reused buffer holds only this text.
    out.clear();
    auto p = reinterpret_cast<const unsigned char*>(utf8);
    const auto end = p + len;
    while (p < end)
        out.push_back(fold(nextCodePoint(p, end)));
}

// Character by character as folded: what tells two texts apart beyond their
// letters, the accents, and the only test of equality.
int compareFolded(const char* a, int aLen, const char* b, int bLen)
{
    auto pa = reinterpret_cast<const unsigned char*>(a);
    auto pb = reinterpret_cast<const unsigned char*>(b);
    const auto ea = pa + aLen;
    const auto eb = pb + bLen;
    while (pa < ea && pb < eb) {
        char32_t ca, cb;
        // When both bytes are ASCII they are folded without decoding; a mix of ASCII and multibyte
        // characters is decoded one code point at a time.
        if (*pa < 0x80 && *pb < 0x80) {
            ca = fold(*pa++);
            cb = fold(*pb++);
        } else {
            ca = fold(nextCodePoint(pa, ea));
            cb = fold(nextCodePoint(pb, eb));
        }
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // Equal up to the end of the shorter text: the longer one sorts after.
    if (pa < ea)
        return 1;
    if (pb < eb)
        return -1;
    return 0;
}

// The letter a character sorts under before its accents count: its folded form
// stripped of every accent Unicode composes it with (É, ê, è: e; Ç: c; Ǖ: u).
// A combining accent has none (SkipLetter). It depends on the folded character
// alone, so texts equal as folded always have the same letters.
constexpr char32_t LetterTableSize = 0x2000;  // Latin, Greek, Cyrillic and the rest of the alphabets
constexpr char32_t SkipLetter = 0xFFFFFFFF;

char32_t letterOfFolded(char32_t f)
{
    // The combining diacritical marks block carries no letter of its own.
    if (f >= 0x300 && f <= 0x36F)
        return SkipLetter;
    // Each pass keeps the first part of the canonical decomposition, folded. Example: Ǖ splits
    // into Ü and a macron, Ü folds to ü, and ü splits into u and a diaeresis, giving u.
    while (QChar::decompositionTag(f) == QChar::Canonical) {
        const QString parts = QChar::decomposition(f);
        if (parts.isEmpty())
            break;
        f = fold(parts.at(0).isHighSurrogate() && parts.size() > 1
                     ? QChar::surrogateToUcs4(parts.at(0), parts.at(1))
                     : char32_t(parts.at(0).unicode()));
    }
    return f;
}

struct LetterTable {
    char32_t letter[LetterTableSize];
    LetterTable()
    {
        // 0x2000 entries of char32_t (32 KB), filled on first use.
        for (char32_t c = 0; c < LetterTableSize; ++c)
            letter[c] = letterOfFolded(fold(c));
    }
};

inline char32_t letterOf(char32_t c)
{
    static const LetterTable table;
    if (c < LetterTableSize)
        return table.letter[c];
    const char32_t f = fold(c);
    // A code point beyond the table uses the table through its folded form when that form falls
    // inside, or else is its own letter.
    return f < LetterTableSize ? table.letter[f] : f;
}

// The next letter of a UTF-8 text, past any combining accent; false at its end.
inline bool nextLetter(const unsigned char*& p, const unsigned char* end, char32_t& letter)
{
    while (p < end) {
        letter = letterOf(nextCodePoint(p, end));
        if (letter != SkipLetter)
            return true;
    }
    return false;
}

}  // namespace

// The fast path compares ASCII byte pairs folded. At the first non-ASCII byte, or at the end of
// either text, one letter from each text is compared, with accents skipped, and the loop then goes
// back to the fast path. Example: "É" and "e" have the same letters, so compareFolded decides:
// 0xE9 is greater than 0x65, and É sorts after e.
int compareNoCase(const char* a, int aLen, const char* b, int bLen)
{
    auto pa = reinterpret_cast<const unsigned char*>(a);
    auto pb = reinterpret_cast<const unsigned char*>(b);
    const auto ea = pa + aLen;
    const auto eb = pb + bLen;
    bool metNonAscii = false;
    for (;;) {
        if (pa < ea && pb < eb && *pa < 0x80 && *pb < 0x80) {
            const char32_t ca = fold(*pa++);
            const char32_t cb = fold(*pb++);
            if (ca != cb)
                return ca < cb ? -1 : 1;
            continue;
        }
        if (pa == ea && pb == eb)
            break;
        metNonAscii = true;
        char32_t ca = 0, cb = 0;
        const bool hasA = nextLetter(pa, ea, ca);
        const bool hasB = nextLetter(pb, eb, cb);
        // One text has run out of letters: it sorts first. When both have run out, their folded
        // forms decide, so a trailing accent still matters.
        if (!hasA || !hasB) {
            if (hasA != hasB)
                return hasA ? 1 : -1;
            break;
        }
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // Plain ASCII texts with the same letters are equal; otherwise the accents decide.
    return metNonAscii ? compareFolded(a, aLen, b, bLen) : 0;
}

bool trigramFoldsAlike(char32_t c)
{
    // Printable ASCII, and the Latin-1 letters À to þ without × and ÷.
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xC0 && c <= 0xFE && c != 0xD7 && c != 0xF7);
}

// Keeps the longest run of literal characters between wildcards, jumping over each [...] set
// whole. Example: "*silva?x" has the runs "silva" (5) and "x" (1), giving "silva" in double
// quotes. A run shorter than 3, or an unclosed [, gives an empty result.
QByteArray trigramPhrase(const QString& pattern)
{
    const std::u32string p = pattern.toStdU32String();
    size_t best = 0, bestLength = 0, start = 0;
    // i also takes the value p.size(), so a run that reaches the end of the pattern is measured
    // too.
    for (size_t i = 0; i <= p.size(); ++i) {
        const bool literal =
            i < p.size() && p[i] != '*' && p[i] != '?' && p[i] != '#' && p[i] != '[' && trigramFoldsAlike(p[i]);
        if (literal)
            continue;
        if (i - start > bestLength) {
            best = start;
            bestLength = i - start;
        }
        if (i < p.size() && p[i] == '[') {
            // A set: up to its closing bracket, as LikePattern reads it.
            const size_t close = p.find(U']', i + 1);
            if (close == std::u32string::npos)
                return {};
            i = close;
        }
        start = i + 1;
    }
    if (bestLength < 3)
        return {};
    QString run = QString::fromUcs4(p.data() + best, qsizetype(std::min<size_t>(bestLength, MaxTrigramRun)));
    // Doubling the quotes keeps the run a single quoted phrase.
    run.replace(u'"', QStringLiteral("\"\""));
    return '"' + run.toUtf8() + '"';
}

LikePattern::LikePattern(const QString& pattern)
{
    const QByteArray utf8 = pattern.toUtf8();
    std::u32string folded;
    foldInto(utf8.constData(), int(utf8.size()), folded);
    compile(folded);
}

LikePattern::LikePattern(const char* utf8, int len)
{
    std::u32string folded;
    foldInto(utf8, len, folded);
    compile(folded);
}

// The pattern is already folded, so the ranges compare folded code points. Runs of * collapse into
// one AnyRun. An unclosed [ or a reversed range such as [c-a] makes the pattern invalid.
void LikePattern::compile(const std::u32string& p)
{
    for (size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        Token t{Token::Char};
        if (c == '*') {
            if (!tokens_.empty() && tokens_.back().kind == Token::AnyRun)
                continue;
            t.kind = Token::AnyRun;
        } else if (c == '?') {
            t.kind = Token::One;
        } else if (c == '#') {
            t.kind = Token::Digit;
        } else if (c == '[') {
            const size_t close = p.find(U']', i + 1);
            if (close == std::u32string::npos) {
                valid_ = false;
                return;
            }
            size_t j = i + 1;
            // ! negates only when something follows it: "[!]" is a set holding the character !. In
            // "[a-]" the - is a plain member because no upper bound follows it.
            if (j + 1 < close && p[j] == '!') {
                t.negated = true;
                ++j;
            }
            t.kind = Token::Set;
            t.setBegin = int(ranges_.size());
            for (; j < close; ++j) {
                if (j + 2 < close && p[j + 1] == '-') {
                    char32_t lo = p[j], hi = p[j + 2];
                    if (hi < lo) {
                        valid_ = false;
                        return;
                    }
                    ranges_.emplace_back(lo, hi);
                    j += 2;
                } else {
                    ranges_.emplace_back(p[j], p[j]);
                }
            }
            t.setEnd = int(ranges_.size());
            i = close;
            // "[]" adds no token at all, while "[!]" and non-empty sets do.
            if (t.setBegin == t.setEnd && !t.negated)
                continue;  // "[]" stands for nothing
        } else {
            t.ch = c;
        }
        tokens_.push_back(t);
    }
}

bool LikePattern::tokenMatches(const Token& t, char32_t c) const
{
    switch (t.kind) {
    case Token::Char: return c == t.ch;
    case Token::One: return true;
    case Token::Digit: return c >= '0' && c <= '9';
    case Token::Set: {
        bool in = false;
        for (int k = t.setBegin; k < t.setEnd && !in; ++k)
            in = c >= ranges_[k].first && c <= ranges_[k].second;
        return in != t.negated;
    }
    // A run is never matched against a single character; matchFolded handles it by backtracking.
    case Token::AnyRun: return false;
    }
    return false;
}

// An invalid pattern never matches. Example: "a*b" against "axb": a matches, * records position 1,
// b fails on x, so the run takes x and b matches b.
bool LikePattern::matchFolded(const char32_t* s, size_t n) const
{
    if (!valid_)
        return false;
    const size_t m = tokens_.size();
    size_t p = 0, i = 0;
    size_t starP = SIZE_MAX, starI = 0;
    // Single-character tokens and runs: the classic backtrack to the last run.
    while (i < n) {
        if (p < m && tokens_[p].kind == Token::AnyRun) {
            starP = p++;
            starI = i;
        } else if (p < m && tokenMatches(tokens_[p], s[i])) {
            ++p;
            ++i;
        } else if (starP != SIZE_MAX) {
            p = starP + 1;
            i = ++starI;
        } else {
            return false;
        }
    }
    // Trailing runs may match nothing.
    while (p < m && tokens_[p].kind == Token::AnyRun)
        ++p;
    return p == m;
}

bool LikePattern::matches(const char* utf8, int len) const
{
    // Each thread keeps its own buffer, and its capacity stays between calls.
    thread_local std::u32string buffer;
    foldInto(utf8, len, buffer);
    return matchFolded(buffer.data(), buffer.size());
}

bool LikePattern::matches(const QString& s) const
{
    const QByteArray utf8 = s.toUtf8();
    return matches(utf8.constData(), int(utf8.size()));
}

}  // namespace vorna::db::text
