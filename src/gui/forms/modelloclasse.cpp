/*
 * Serves the class table's cells from a copy of the loaded profiles. Each setter stores its words
 * or settings, then tells the attached views which cells changed, so they ask data() again instead
 * of being rebuilt. data() reads one row and switches on role, then on column: display text, a
 * sort value for a sorting proxy, the warning colour and screen-reader phrases for area means
 * below 10, and alignment. Area columns are found by their offset from PrimaArea, so Totale, which
 * follows the last area, falls outside that range.
 */
#include "modelloclasse.h"

// Between beginResetModel and endResetModel views hold no indexes into the list, so replacing it
// and running numera() on the model's own copy is never seen half-done.
void ModelloClasse::setElenco(const classe::Elenco &elenco)
{
    beginResetModel();
    profili = elenco;
    profili.numera();
    endResetModel();
}

void ModelloClasse::setIntestazioni(const QStringList &titles, const QStringList &tips)
{
    titoli = titles;
    suggerimenti = tips;
    // Every column's header is reported changed, since titles and tips may differ in any of them.
    emit headerDataChanged(Qt::Horizontal, 0, NumColonne - 1);
}

void ModelloClasse::setParoleEta(const QString &anni, const QString &mesi, const eta::Parole &parole)
{
    parolaAnni = anni;
    parolaMesi = mesi;
    paroleEta = parole;
    // Only the age column's text uses these words; the guard skips an empty table, where index(0,
    // Eta) would be invalid.
    if (rowCount() > 0)
        emit dataChanged(index(0, Eta), index(rowCount() - 1, Eta));
}

void ModelloClasse::setAnonimo(bool on)
{
    // An unchanged setting emits nothing.
    if (on == anonymous)
        return;
    anonymous = on;
    // The range runs from Cognome to Nome, the first two columns, the only ones anonymity changes.
    if (rowCount() > 0)
        emit dataChanged(index(0, Cognome), index(rowCount() - 1, Nome));
}

void ModelloClasse::setOrdine(int column, Qt::SortOrder order)
{
    // Only the accessible description depends on the sort column, so every cell is reported with
    // just that role: the old sort column's cells lose their description and the new one's gain
    // it.
    colonnaOrdine = column;
    verso = order;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, NumColonne - 1), {Qt::AccessibleDescriptionRole});
}

int ModelloClasse::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent, a child level, has no rows.
    return parent.isValid() ? 0 : int(profili.righe().size());
}

int ModelloClasse::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : NumColonne;
}

QVariant ModelloClasse::data(const QModelIndex &index, int role) const
{
    // A row past the end yields an empty value rather than a read outside the list.
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const classe::Riga &r = profili.righe().at(index.row());
    const int c = index.column();
    // With PrimaArea at 4, column 6 gives area 2; Totale sits right after the last area, so it
    // fails isArea.
    const int area = c - PrimaArea;
    const bool isArea = area >= 0 && area < cVelmora::numAree;
    switch (role) {
    case Qt::DisplayRole:
        switch (c) {
        case Cognome: return anonymous ? classe::nomeAnonimo(r.bambino) : r.cognome;
        case Nome: return anonymous ? QString() : r.nome;
        case Data: return r.data.toString(QLatin1String(cVelmora::formatoData));
        case Eta: return classe::eta(r, paroleEta, parolaAnni, parolaMesi);
        case Totale: return QString::number(r.sommaCampi());
        default: return isArea ? QString::number(r.medie[area]) : QVariant();
        }
    case SortRole:
        switch (c) {
        // By number, so "Bambino 10" follows "Bambino 9".
        case Cognome: return anonymous ? QVariant(r.bambino) : QVariant(r.cognome);
        case Nome: return anonymous ? QVariant(r.bambino) : QVariant(r.nome);
        // The date itself rather than its text, so the order follows time, not the text of
        // formatoData.
        case Data: return r.data;
        // Age as a count of months: 2 years and 4 months sorts as 28.
        case Eta: return r.etaReale().inMesi();
        case Totale: return r.sommaCampi();
        default: return isArea ? QVariant(int(r.medie[area])) : QVariant();
        }
    case Qt::ForegroundRole:
        // The warning of an area result, applied to the means.
        if (isArea && r.medie[area] < 10)
            return warning;
        return QVariant();
    case Qt::AccessibleTextRole: {
        // The column's name with the value: a row read cell by cell is otherwise bare numbers.
        QString text = titoli.value(c) + QLatin1String(": ") + data(index, Qt::DisplayRole).toString();
        if (isArea && r.medie[area] < 10 && !lettore.sotto10.isEmpty())
            text += QLatin1String(", ") + lettore.sotto10;
        return text;
    }
    case Qt::AccessibleDescriptionRole:
        // Only the cells of the sort column carry this, and only once the reader's words are set;
        // the result reads ordinatiPer, the column title, a comma, then the word for the
        // direction.
        if (c != colonnaOrdine || lettore.ordinatiPer.isEmpty())
            return QVariant();
        return lettore.ordinatiPer + u' ' + titoli.value(c) + QLatin1String(", ")
               + (verso == Qt::AscendingOrder ? lettore.crescente : lettore.decrescente);
    case Qt::TextAlignmentRole:
        // Names and the age text are left-aligned; dates and numbers are centred.
        if (c == Cognome || c == Nome || c == Eta)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return int(Qt::AlignCenter);
    default: return QVariant();
    }
}

QVariant ModelloClasse::headerData(int section, Qt::Orientation orientation, int role) const
{
    // QStringList::value gives an empty string past the end, so a short list leaves a header blank
    // instead of failing; other roles and vertical headers go to the base class.
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole)
            return titoli.value(section);
        if (role == Qt::ToolTipRole && !suggerimenti.value(section).isEmpty())
            return suggerimenti.value(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}
