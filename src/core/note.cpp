#include "note.h"

#include "inisyntax.h"
#include "record.h"

namespace note {

QString normalizzata(QStringView testo)
{
    QString out;
    out.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        if (c == u'\r') {
            if (i + 1 < testo.size() && testo.at(i + 1) == u'\n')
                ++i;
            out += u'\n';
        } else if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            out += u'\n';
        } else {
            out += c;
        }
    }
    QStringView kept = inisyntax::view(inisyntax::trimmed(inisyntax::span(out)));
    if (kept.size() > cArea::maxNote) {
        kept = kept.left(cArea::maxNote);
        if (kept.back().isHighSurrogate())
            kept.chop(1);
        kept = inisyntax::view(inisyntax::trimmed(inisyntax::span(kept)));
    }
    return kept.toString();
}

QString scritta(QStringView testo)
{
    const QString kept = normalizzata(testo);
    QString out;
    out.reserve(kept.size() + 8);
    for (const QChar c : kept) {
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (c == u'\n')
            out += QLatin1String("\\n");
        else
            out += c;
    }
    if (out.size() >= 2 && (out.front() == u'"' || out.front() == u'\'') && out.back() == out.front())
        out.prepend(u'\\');
    return out;
}

QString letta(QStringView valore)
{
    QString out;
    out.reserve(valore.size());
    for (qsizetype i = 0; i < valore.size(); ++i) {
        const QChar c = valore.at(i);
        if (c != u'\\' || i + 1 == valore.size()) {
            out += c;
            continue;
        }
        const QChar next = valore.at(i + 1);
        if (next == u'n')
            out += u'\n';
        else if (next == u'\\' || next == u'"' || next == u'\'')
            out += next;
        else {
            out += c;
            continue;
        }
        ++i;
    }
    return out;
}

} // namespace note
