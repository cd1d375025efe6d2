#include "report.h"

#include "content.h"
#include "inifile.h"
#include "regole.h"

namespace report {

namespace {

const char *const usageLine = "uso: velmora-report [--json | --csv] FILE...\n";

QString jsonString(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'"': out += QLatin1String("\\\""); break;
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

QString jsonStrings(const QStringList &list)
{
    QStringList quoted;
    for (const QString &s : list)
        quoted.append(jsonString(s));
    return u'[' + quoted.join(QLatin1String(", ")) + u']';
}

template<typename T>
QString jsonNumbers(const T *values, int count)
{
    QStringList numbers;
    for (int i = 0; i < count; ++i)
        numbers.append(QString::number(values[i]));
    return u'[' + numbers.join(QLatin1String(", ")) + u']';
}

QStringList chiaviAree(const cVelmora &p)
{
    QStringList chiavi;
    for (int k = 0; k < cVelmora::numAreeValutate; ++k)
        chiavi.append(regole::chiaveArea(p.aree[k].totale, p.soggetto.mesi));
    return chiavi;
}

QString jsonProfilo(const ProfiloLetto &letto)
{
    const cVelmora &p = letto.profilo;
    QStringList aree;
    for (const cArea &a : p.aree) {
        aree.append(QStringLiteral("{\"valori\": %1, \"totale\": %2, \"media\": %3}")
                        .arg(jsonNumbers(a.valori, cArea::numVoci))
                        .arg(a.totale)
                        .arg(a.media));
    }
    QString out = QStringLiteral("{\"file\": ") + jsonString(letto.file);
    out += QStringLiteral(", \"cognome\": ") + jsonString(p.soggetto.cognome);
    out += QStringLiteral(", \"nome\": ") + jsonString(p.soggetto.nome);
    out += QStringLiteral(", \"data\": ") + jsonString(p.dataTesto());
    out += QStringLiteral(", \"anni\": %1, \"mesi\": %2").arg(p.soggetto.anni).arg(p.soggetto.mesi);
    out += QStringLiteral(", \"aree\": [") + aree.join(QLatin1String(", ")) + u']';
    out += QStringLiteral(", \"profilo\": ") + jsonString(p.profilo);
    out += QStringLiteral(", \"chiaviAree\": ") + jsonStrings(chiaviAree(p));
    out += QStringLiteral(", \"chiaviGenerale\": ") + jsonStrings(regole::chiaviGenerale(p).tutte());
    return out + u'}';
}

// Text fields that a spreadsheet would run as a formula get a leading apostrophe.
QString csvField(const QString &text)
{
    QString field = text;
    if (!field.isEmpty() && QStringLiteral("=+-@\t\r").contains(field.front()))
        field.prepend(u'\'');
    if (field.contains(u';') || field.contains(u'"') || field.contains(u'\n') || field.contains(u'\r')) {
        field.replace(QLatin1String("\""), QLatin1String("\"\""));
        field = u'"' + field + u'"';
    }
    return field;
}

} // namespace

Gruppo caricaGruppo(const QStringList &files)
{
    Gruppo gruppo;
    gruppo.accumulatori.azzeraStatistiche();
    for (const QString &file : files) {
        const IniFile ini(file);
        if (!gruppo.accumulatori.caricaProfilo(&ini)) {
            gruppo.rifiutati.append(file);
            continue;
        }
        gruppo.accumulatori.accumulaStatistiche();
        gruppo.profili.append({file, gruppo.accumulatori});
    }
    return gruppo;
}

QByteArray json(const Gruppo &gruppo)
{
    QStringList profili;
    profili.reserve(gruppo.profili.size());
    for (const ProfiloLetto &letto : gruppo.profili)
        profili.append(jsonProfilo(letto));
    const regole::Verifica v = regole::calcolaVerifica(gruppo.accumulatori);
    QString out = QStringLiteral("{\"profili\": [") + profili.join(QLatin1String(",\n  ")) + QStringLiteral("],\n");
    out += QStringLiteral(" \"verifica\": {\"numProfili\": %1").arg(v.numProfili);
    out += QStringLiteral(", \"medie\": ") + jsonNumbers(v.medie, cVelmora::numAree);
    out += QStringLiteral(", \"scansioni\": ") + jsonNumbers(v.scansioni, cVelmora::numScansioni);
    out += QStringLiteral(", \"chiaviStatisticaAree\": ") + jsonStrings(v.chiaviAree);
    out += QStringLiteral(", \"chiaviStatisticaScansioni\": ") + jsonStrings(v.chiaviScansioni);
    out += QStringLiteral("}}\n");
    return out.toUtf8();
}

QByteArray csv(const Gruppo &gruppo)
{
    QStringList righe;
    QStringList intestazione = {QStringLiteral("file"), QStringLiteral("cognome"), QStringLiteral("nome"),
                                QStringLiteral("data"), QStringLiteral("anni"), QStringLiteral("mesi")};
    for (int k = 1; k <= cVelmora::numAree; ++k)
        intestazione.append(QStringLiteral("media%1").arg(k));
    for (int k = 1; k <= cVelmora::numAree; ++k)
        intestazione.append(QStringLiteral("totale%1").arg(k));
    righe.append(intestazione.join(u';'));
    for (const ProfiloLetto &letto : gruppo.profili) {
        const cVelmora &p = letto.profilo;
        QStringList campi = {csvField(letto.file), csvField(p.soggetto.cognome), csvField(p.soggetto.nome),
                             p.dataTesto(), QString::number(p.soggetto.anni), QString::number(p.soggetto.mesi)};
        for (const cArea &a : p.aree)
            campi.append(QString::number(a.media));
        for (const cArea &a : p.aree)
            campi.append(QString::number(a.totale));
        righe.append(campi.join(u';'));
    }
    return QByteArray("\xEF\xBB\xBF") + (righe.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8();
}

QByteArray testo(const Gruppo &gruppo, const QString &percorsoProfili, const QString &percorsoCatalogo)
{
    const regole::Verifica v = regole::calcolaVerifica(gruppo.accumulatori);
    const IniSection catalogo = IniFile(percorsoCatalogo).readSection(u"frmMain");
    const IniFile profili(percorsoProfili);
    const auto frase = [&profili](const QString &sezione, const QString &chiave) {
        const QString t = profili.readString(sezione, chiave);
        return t.isEmpty() ? u'[' + chiave + u']' : t;
    };

    QString out = QStringLiteral("VERIFICA DEGLI OBIETTIVI DIDATTICI\n");
    out += QStringLiteral("Profili esaminati: %1\n\nMedia delle aree\n").arg(v.numProfili);
    for (int k = 0; k < cVelmora::numAree; ++k) {
        QString nome = catalogo.value(QStringLiteral("lblArea%1").arg(k + 1));
        if (nome.isEmpty())
            nome = QStringLiteral("Area %1").arg(k + 1);
        out += QStringLiteral("  %1 %2\n").arg(nome.endsWith(u':') ? nome : nome + u':').arg(v.medie[k]);
    }
    out += QStringLiteral("\nNumero di punteggi per fascia\n");
    for (int b = 0; b < cVelmora::numScansioni; ++b)
        out += QStringLiteral("  %1: %2\n").arg(regole::etichettaScansione(b), 5).arg(v.scansioni[b]);
    out += QStringLiteral("\nStatistica delle aree\n");
    for (const QString &k : v.chiaviAree)
        out += QStringLiteral("  ") + frase(QStringLiteral("statistica aree"), k) + u'\n';
    out += QStringLiteral("\nStatistica delle scansioni\n");
    for (const QString &k : v.chiaviScansioni)
        out += QStringLiteral("  ") + frase(QStringLiteral("statistica scansioni"), k) + u'\n';
    return out.toUtf8();
}

int esegui(const QStringList &argomenti, const QString &appDir, QIODevice &out, QIODevice &err)
{
    enum class Formato { Testo, Json, Csv } formato = Formato::Testo;
    QStringList files;
    bool opzioniFinite = false;
    for (const QString &a : argomenti) {
        if (!opzioniFinite && a == QLatin1String("--")) {
            opzioniFinite = true;
        } else if (!opzioniFinite && (a == QLatin1String("--help") || a == QLatin1String("-h"))) {
            out.write(usageLine);
            return 0;
        } else if (!opzioniFinite && (a == QLatin1String("--json") || a == QLatin1String("--csv"))) {
            if (formato != Formato::Testo) {
                err.write(usageLine);
                return 2;
            }
            formato = a == QLatin1String("--json") ? Formato::Json : Formato::Csv;
        } else if (!opzioniFinite && a.startsWith(u'-') && a.size() > 1) {
            err.write(usageLine);
            return 2;
        } else {
            files.append(a);
        }
    }
    if (files.isEmpty()) {
        err.write(usageLine);
        return 2;
    }

    const Gruppo gruppo = caricaGruppo(files);
    if (!gruppo.rifiutati.isEmpty()) {
        for (const QString &file : gruppo.rifiutati)
            err.write(QStringLiteral("velmora-report: profilo non valido: %1\n").arg(file).toUtf8());
        return 1;
    }
    switch (formato) {
    case Formato::Json: out.write(json(gruppo)); break;
    case Formato::Csv: out.write(csv(gruppo)); break;
    case Formato::Testo:
        out.write(testo(gruppo, content::percorsoProfili(appDir), appDir + QStringLiteral("prog.ini")));
        break;
    }
    return 0;
}

} // namespace report
