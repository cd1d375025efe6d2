#pragma once

#include "preferenze.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The teacher's settings, from the start screen: the heading of the documents, the printer and
// the chart colours, the size of the forms. OK writes them to her settings file at once.
class TfrmImpostazioni : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmImpostazioni(QWidget *parent);

    // Fills the fields from the settings file and the printers present.
    void load();

    QLineEdit *edtScuola = nullptr;
    QLineEdit *edtSezione = nullptr;
    QLineEdit *edtAnnoScolastico = nullptr;
    QLineEdit *edtInsegnanti = nullptr;
    QComboBox *cmbStampante = nullptr;
    QCheckBox *chkBoxColori = nullptr;
    QComboBox *cmbScala = nullptr;
    QPushButton *bitBtnOk = nullptr;
    QPushButton *bitBtnAnnulla = nullptr;

signals:
    // The printing choice as saved, for the start screen to use from now on.
    void stampaScelta(const preferenze::Stampa &stampa);

private:
    void buildControls();
    void applyCatalogue();
    void bitBtnOkClick();

    QLabel *lblIntestazione = nullptr;
    QLabel *lblScuola = nullptr;
    QLabel *lblSezione = nullptr;
    QLabel *lblAnnoScolastico = nullptr;
    QLabel *lblInsegnanti = nullptr;
    QLabel *lblStampa = nullptr;
    QLabel *lblStampante = nullptr;
    QLabel *lblSchermo = nullptr;
    QLabel *lblScala = nullptr;
    QLabel *lblScalaNota = nullptr;
    QString nonSalvateText;
};
