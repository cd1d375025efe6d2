#pragma once

#include "classe.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>

// The rows of the class table over the loaded profiles, in load order. The sort role gives
// numbers as numbers and dates as dates, so a sorting proxy orders them as a teacher expects.
class ModelloClasse : public QAbstractTableModel
{
public:
    enum Colonna { Cognome, Nome, Data, Eta, PrimaArea, Totale = PrimaArea + cVelmora::numAree, NumColonne };
    static constexpr int SortRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    void setElenco(const classe::Elenco &elenco);
    const classe::Elenco &elenco() const { return profili; }
    // titles: one per column; tips: the long names shown over a header, empty where none.
    void setIntestazioni(const QStringList &titles, const QStringList &tips);
    // The words of the stored age ("3 anni 5 mesi") and of a real age ("2 anni e 4 mesi").
    void setParoleEta(const QString &anni, const QString &mesi, const eta::Parole &parole);
    void setColoreAvviso(const QColor &color) { warning = color; }
    // Names become "Bambino 1", "Bambino 2"... (the same number for the same child).
    void setAnonimo(bool on);
    bool anonimo() const { return anonymous; }
    // What a screen reader adds to a cell: a mean below 10 is marked as the colour marks it,
    // and the cells of the column the rows are ordered by say so.
    struct ParoleLettore
    {
        QString sotto10, ordinatiPer, crescente, decrescente;
    };
    void setParoleLettore(const ParoleLettore &parole) { lettore = parole; }
    void setOrdine(int column, Qt::SortOrder order);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    classe::Elenco profili;
    QStringList titoli;
    QStringList suggerimenti;
    QString parolaAnni;
    QString parolaMesi;
    eta::Parole paroleEta;
    QColor warning = Qt::red;
    bool anonymous = false;
    ParoleLettore lettore;
    int colonnaOrdine = -1;
    Qt::SortOrder verso = Qt::AscendingOrder;
};
