// Padding, quoting, replacing and testing texts.
#include "clsFADA.h"

#include <plat/base/clock.h>
#include <plat/base/text.h>

namespace Tamblin {
namespace {

bool allLikeFirst(QStringView s) {
    for (QChar c : s)
        if (c != s.front()) return false;
    return true;
}

} // namespace

QString clsFADA::PadItLeftOrRight(enmPaddingDirection PadDirection, const QString& StringToPad, int32_t PadToLength,
                                  const QString& PaddingChr) {
    const QChar pad = PaddingChr.isEmpty() ? QChar(u' ') : PaddingChr.front();
    if (StringToPad.size() >= PadToLength) return StringToPad;
    const qsizetype n = PadToLength - StringToPad.size();
    switch (PadDirection) {
    case PD_LEFT: return QString(n, pad) + StringToPad;
    case PD_RIGHT: return StringToPad + QString(n, pad);
    case PD_CENTER: return QString(n / 2, pad) + StringToPad + QString(n - n / 2, pad);
    }
    return StringToPad;
}

QString clsFADA::QuoteString(const QString& StringToQuote, const QString& QuoteWithThisQuote, VBool bForceQuotesOn,
                             VBool bTrimStringToQuote) {
    const QString& q = QuoteWithThisQuote;
    const QString s = bTrimStringToQuote == plat::kTrue ? plat::trim(StringToQuote) : StringToQuote;
    // A quote of several characters never equals the one character it is compared with.
    if (bForceQuotesOn == 0 && s.left(1) == q && s.right(1) == q) return s;
    return q + s + q;
}

QString clsFADA::UnQuoteString(const QString& StringToUnQuote, const QString& UnQuoteTheseQuotes) {
    QString s = plat::trim(StringToUnQuote);
    if (s.isEmpty()) return plat::emptyText();
    const QString& quotes = UnQuoteTheseQuotes;
    const qsizetype passLimit = 2 * quotes.size();
    for (qsizetype pass = 0;;) {
        for (QChar c : quotes) {
            if (!s.startsWith(c) && !s.endsWith(c)) continue;
            for (QChar d : quotes) {
                while (s.startsWith(d) || s.endsWith(d)) {
                    while (s.startsWith(d)) s.remove(0, 1);
                    while (s.endsWith(d)) s.chop(1);
                }
            }
        }
        if (++pass >= passLimit) break;
        if (s.isEmpty() || (!quotes.contains(s.front()) && !quotes.contains(s.back()))) break;
    }
    return s;
}

QString clsFADA::StripItOut(QString& StripFrom, QString& StripWhat, QString& StripToo) {
    // Copies, so that one variable passed twice still reads as it was.
    const QString what = StripWhat;
    const QString too = StripToo;
    QString s = StripFrom;
    for (QChar c : what) s.replace(c, too);
    StripFrom = s;
    return s;
}

plat::Variant clsFADA::CreateControlUniqueName() {
    const auto self = static_cast<uint32_t>(reinterpret_cast<quintptr>(static_cast<_clsFADA*>(this)));
    const uint32_t ticks = plat::tickCount();
    return plat::Variant(QStringLiteral("clsFADA") + QString::number(self, 16).toUpper() +
                         QString::number(ticks, 16).toUpper());
}

VBool clsFADA::IsLengthWithinBounds(const QString& sTestMe, int32_t lg_LenTestMax) {
    return plat::vbool(!sTestMe.isEmpty() && sTestMe.size() <= lg_LenTestMax);
}

int16_t clsFADA::IsRepetition(const QString& sTestForRepetition, int32_t lg_MinRepetitionAmt) {
    const QString& s = sTestForRepetition;
    if (s.isEmpty() || s.size() < lg_MinRepetitionAmt || !allLikeFirst(s)) return 0;
    return static_cast<int16_t>(s.front().unicode());
}

int32_t clsFADA::IsAllBlanks(QString& sBlanksTest) {
    QString s = sBlanksTest;
    s.remove(u' ');
    s = plat::lcase(s);
    sBlanksTest = s;
    if (s.isEmpty()) return -1;
    return allLikeFirst(s) ? static_cast<int32_t>(s.size()) : 0;
}

VBool clsFADA::IsAllUpper(const QString& sUppercheck) {
    return plat::vbool(!sUppercheck.isEmpty() && sUppercheck == plat::ucase(sUppercheck));
}

QString clsFADA::RemoveNulls(const QString& sTemp) {
    const qsizetype nul = sTemp.indexOf(QChar(u'\0'));
    if (nul >= 0) return sTemp.left(nul);
    return plat::trim(sTemp);
}

} // namespace Tamblin
