// The comparison of one child's assessments across the year.
#include "formconfronto.h"

#include "catalogo.h"
#include "content.h"
#include "groupedbarchart.h"
#include "textcolours.h"
#include "widgets.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

namespace {

const QString arial = QStringLiteral("Arial");
const QString sansSerif = QStringLiteral("MS Sans Serif");

QTableWidget *grid(QWidget *parent, const char *name, const QRect &bounds)
{
    auto *t = new QTableWidget(parent);
    t->setObjectName(QLatin1String(name));
    t->setGeometry(bounds);
    t->setFont(widgets::font(sansSerif, 11));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFocusPolicy(Qt::StrongFocus); // read-only, but a keyboard still walks its cells
    t->setTabKeyNavigation(false);      // with the arrows: Tab goes on to the next control
    t->setWordWrap(true);
    t->horizontalHeader()->setHighlightSections(false);
    t->verticalHeader()->setHighlightSections(false);
    return t;
}

// A cell that holds only text: table items never take text for markup.
QTableWidgetItem *cell(const QString &text, Qt::Alignment alignment = Qt::AlignCenter)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

QString textOf(const QDate &date)
{
    return date.toString(QLatin1String(cVelmora::formatoData));
}

} // namespace

TfrmConfronto::TfrmConfronto(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("grpBoxConfronto"));
    build();
    connect(bitBtnIndietro, &QPushButton::clicked, this, &TfrmConfronto::indietro);
    connect(bitBtnStampaConfronto, &QPushButton::clicked, this, &TfrmConfronto::stampa);
    connect(bitBtnDocumentoPassaggio, &QPushButton::clicked, this, &TfrmConfronto::passaggio);
    connect(bitBtnDatePrecedenti, &QPushButton::clicked, this, [this] { mostraPagina(paginaCorrente - 1); });
    connect(bitBtnDateSuccessive, &QPushButton::clicked, this, [this] { mostraPagina(paginaCorrente + 1); });
    // Escape goes back, as it leaves the other screens that have a way back.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, bitBtnIndietro, &QPushButton::click);
}

// Wider than most screens, so three observations a year fit side by side in the table and the
// chart; no taller than the others, so it scales with them on a large screen. The changed items
// scroll on screen and print whole on paper.
void TfrmConfronto::build()
{
    setGeometry(60, 11, 640, 466);
    hide();
    pnlConfronto = widgets::panel(this, "pnlConfronto", {40, 9, 560, 25}, widgets::font(arial, 16, true),
                                  textcolours::red);
    grdAree = grid(this, "grdAree", {8, 40, 624, 132});
    grdAree->setRowCount(cVelmora::numAree);
    grdAree->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grdAree->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grdAree->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    graphConfronto = new GroupedBarChart(this);
    graphConfronto->setObjectName(QStringLiteral("graphConfronto"));
    graphConfronto->setGeometry(8, 176, 624, 124);
    graphConfronto->setFont(widgets::font(arial, 11));
    graphConfronto->setMaxValue(30);
    lblVociCambiate = widgets::label(this, "lblVociCambiate", {8, 304, 624, 16}, widgets::font(sansSerif, 11, true),
                                     textcolours::blue);
    grdVoci = grid(this, "grdVoci", {8, 322, 624, 108});
    grdVoci->verticalHeader()->hide();
    const QFont buttonFont = widgets::font(arial, 13, true, true);
    // Made from left to right, the order Tab takes them in: the date arrows, which show only
    // past six dates, then the document beside them, then printing and the way back.
    bitBtnDatePrecedenti = widgets::button(this, "bitBtnDatePrecedenti", {8, 434, 30, 26}, buttonFont);
    bitBtnDatePrecedenti->setText(QStringLiteral("<"));
    lblDate = widgets::label(this, "lblDate", {42, 434, 180, 26}, widgets::font(sansSerif, 11, true), textcolours::blue,
                             Qt::AlignCenter);
    bitBtnDateSuccessive = widgets::button(this, "bitBtnDateSuccessive", {226, 434, 30, 26}, buttonFont);
    bitBtnDateSuccessive->setText(QStringLiteral(">"));
    bitBtnDocumentoPassaggio = widgets::button(this, "bitBtnDocumentoPassaggio", {258, 434, 144, 26},
                                               widgets::font(arial, 11, true, true));
    bitBtnStampaConfronto = widgets::button(this, "bitBtnStampaConfronto", {406, 434, 110, 26}, buttonFont);
    bitBtnIndietro = widgets::button(this, "bitBtnIndietro", {522, 434, 110, 26}, buttonFont);
    // The button helper colours the caption for every state: an arrow that can go no further
    // must look it.
    for (QPushButton *arrow : {bitBtnDatePrecedenti, bitBtnDateSuccessive}) {
        QPalette greyed = arrow->palette();
        greyed.setColor(QPalette::Disabled, QPalette::ButtonText,
                        QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText));
        arrow->setPalette(greyed);
    }
}

void TfrmConfronto::applyCatalogue(const IniSection &t)
{
    // Added with this screen: an older catalogue lacks them.
    const auto v = [&t](const char *key, const char *fallback) {
        return catalogo::testo(t, QString::fromLatin1(key), fallback);
    };
    titolo = v("pnlConfronto", "Confronto nel tempo");
    documento = v("nomeStampaConfronto", "Confronto");
    variazione = v("grdAreeVariazione", "Variazione");
    area = v("grdVociArea", "Area");
    voce = v("grdVociVoce", "Voce");
    nessunaVoce = v("lblNessunaVoce", "Nessuna voce è cambiata di 5 punti o più.");
    grdAree->setAccessibleName(v("grdAree", "Medie delle aree per data"));
    graphConfronto->setAccessibleName(v("graphConfronto", "Grafico delle medie delle aree per data"));
    lblVociCambiate->setText(v("lblVociCambiate", "Voci cambiate di 5 punti o più tra la prima e l'ultima data"));
    grdVoci->setAccessibleName(lblVociCambiate->text());
    bitBtnIndietro->setText(v("bitBtnIndietro", "Indietro"));
    bitBtnStampaConfronto->setText(t.value(u"bitBtnStampaArea"));
    bitBtnDocumentoPassaggio->setText(v("bitBtnDocumentoPassaggio", "Documento di passaggio"));
    for (QPushButton *b : {bitBtnStampaConfronto, bitBtnIndietro, bitBtnDocumentoPassaggio})
        b->setAccessibleName(b->text());
    dateText = v("lblDate", "Date %1-%2 di %3");
    paroleEta = catalogo::paroleEta(t);
    osservazioni = v("lblNoteConfronto", "Osservazioni");
    bitBtnDatePrecedenti->setAccessibleName(v("bitBtnDatePrecedenti", "Date precedenti"));
    bitBtnDateSuccessive->setAccessibleName(v("bitBtnDateSuccessive", "Date successive"));
    for (QPushButton *b : {bitBtnDatePrecedenti, bitBtnDateSuccessive})
        b->setToolTip(b->accessibleName());
    nomiAree.clear();
    nomiBrevi.clear();
    for (int k = 1; k <= cVelmora::numAree; ++k) {
        nomiAree.append(catalogo::senzaDuePunti(t.value(QStringLiteral("lblArea%1").arg(k))));
        nomiBrevi.append(t.value(QStringLiteral("riepilogo area%1").arg(k)));
    }
}

QString TfrmConfronto::documentWhat() const
{
    return QLatin1String(" - ") + documento;
}

void TfrmConfronto::mostra(const QList<cVelmora> &valutazioni, const QString &nome)
{
    dati = confronto::confronta(valutazioni);
    ordinate = confronto::inOrdineDiData(valutazioni);
    nomeBambino = nome;
    if (nomeBambino.isEmpty() && !valutazioni.isEmpty())
        nomeBambino = confronto::inOrdineDiData(valutazioni).last().nomeCompleto();
    pnlConfronto->setText(titolo + QLatin1String(" - ") + nomeBambino);
    fillVoci();
    const bool paged = dati.date.size() > datePerPagina;
    for (QWidget *w : {static_cast<QWidget *>(bitBtnDatePrecedenti), static_cast<QWidget *>(lblDate),
                       static_cast<QWidget *>(bitBtnDateSuccessive)})
        w->setVisible(paged);
    mostraPagina(0);
    hideOtherScreens();
    show();
    // The result itself, as on every result screen: a screen reader starts reading there.
    grdAree->setFocus();
}

int TfrmConfronto::numPagine() const
{
    return std::max(1, int((dati.date.size() + datePerPagina - 1) / datePerPagina));
}

void TfrmConfronto::mostraPagina(int pagina)
{
    paginaCorrente = std::clamp(pagina, 0, numPagine() - 1);
    const int dates = int(dati.date.size());
    const int first = paginaCorrente * datePerPagina;
    const int last = std::min(dates, first + datePerPagina);
    fillAree(first, last);
    fillChart(first, last);
    lblDate->setText(dateText.arg(first + 1).arg(last).arg(dates));
    lblDate->setAccessibleName(lblDate->text());
    // An arrow that can go no further gives the keyboard to the other one.
    QPushButton *focused = bitBtnDatePrecedenti->hasFocus()   ? bitBtnDatePrecedenti
                           : bitBtnDateSuccessive->hasFocus() ? bitBtnDateSuccessive
                                                              : nullptr;
    bitBtnDatePrecedenti->setEnabled(paginaCorrente > 0);
    bitBtnDateSuccessive->setEnabled(paginaCorrente < numPagine() - 1);
    if (focused && !focused->isEnabled())
        (focused == bitBtnDatePrecedenti ? bitBtnDateSuccessive : bitBtnDatePrecedenti)->setFocus();
}

void TfrmConfronto::setVociVisibili(bool visibili)
{
    lblVociCambiate->setVisible(visibili);
    grdVoci->setVisible(visibili);
}

void TfrmConfronto::fillAree(int firstDate, int lastDate)
{
    const int shown = lastDate - firstDate;
    grdAree->clear();
    grdAree->setColumnCount(shown + 1);
    QStringList headers;
    // Under each date the child's real age then, when the profile knows the date of birth.
    for (int d = firstDate; d < lastDate; ++d) {
        const cSoggetto &s = ordinate[d].soggetto;
        headers.append(textOf(dati.date[d]));
        if (s.nascita.isValid())
            headers.last() += u'\n' + eta::testo(eta::reale(s.nascita, ordinate[d].data), paroleEta);
    }
    headers.append(variazione);
    grdAree->setHorizontalHeaderLabels(headers);
    grdAree->setVerticalHeaderLabels(nomiAree);
    for (int k = 0; k < cVelmora::numAree; ++k) {
        for (int d = firstDate; d < lastDate; ++d)
            grdAree->setItem(k, d - firstDate, cell(QString::number(dati.medie[k][d])));
        QTableWidgetItem *change = cell(confronto::testoDifferenza(dati.differenze[k]));
        QFont bold = grdAree->font();
        bold.setBold(true);
        change->setFont(bold);
        grdAree->setItem(k, shown, change);
    }
    // Every date whole: the columns share the width, none narrower than its heading.
    QHeaderView *h = grdAree->horizontalHeader();
    int widest = 0;
    for (const QString &text : headers) {
        for (const QString &line : text.split(u'\n'))
            widest = std::max(widest, h->fontMetrics().horizontalAdvance(line));
    }
    h->setMinimumSectionSize(widest + 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 4);
}

void TfrmConfronto::fillChart(int firstDate, int lastDate)
{
    QStringList dates;
    QVector<QVector<int>> values(cVelmora::numAree);
    for (int d = firstDate; d < lastDate; ++d)
        dates.append(textOf(dati.date[d]));
    for (int k = 0; k < cVelmora::numAree; ++k)
        values[k] = dati.medie[k].mid(firstDate, lastDate - firstDate);
    graphConfronto->setData(nomiBrevi, dates, values, firstDate);
    // What the bars show, for a screen reader: each area with its mean at each date.
    QStringList parts;
    for (int k = 0; k < cVelmora::numAree; ++k) {
        QStringList shown;
        for (int d = 0; d < dates.size(); ++d)
            shown.append(dates[d] + QLatin1String(": ") + QString::number(values[k][d]));
        parts.append(nomiAree.value(k) + QLatin1String(": ") + shown.join(QLatin1String(", ")));
    }
    graphConfronto->setAccessibleDescription(parts.join(QLatin1String("; ")));
}

void TfrmConfronto::fillVoci()
{
    const confronto::Confronto &c = dati;
    grdVoci->clear();
    // The one cell of "no item moved" spans the row: a later list must not inherit it.
    grdVoci->clearSpans();
    grdVoci->setColumnCount(5);
    const QString first = c.date.isEmpty() ? QString() : textOf(c.date.first());
    const QString last = c.date.isEmpty() ? QString() : textOf(c.date.last());
    grdVoci->setHorizontalHeaderLabels({area, voce, first, last, variazione});
    // After the items, the teacher's notes: by area, oldest first, each with its date.
    struct Nota
    {
        int area;
        int data;
    };
    QList<Nota> note;
    for (int k = 0; k < cVelmora::numAreeValutate; ++k) {
        for (int d = 0; d < ordinate.size(); ++d) {
            if (!ordinate[d].aree[k].note.isEmpty())
                note.append({k, d});
        }
    }
    const int itemRows = c.voci.isEmpty() ? 1 : int(c.voci.size());
    grdVoci->setRowCount(itemRows + int(note.size()));
    if (c.voci.isEmpty()) {
        grdVoci->setSpan(0, 0, 1, 5);
        grdVoci->setItem(0, 0, cell(nessunaVoce));
    }
    for (int n = 0; n < note.size(); ++n) {
        const cVelmora &v = ordinate[note[n].data];
        const int row = itemRows + n;
        grdVoci->setItem(row, 0, cell(nomiBrevi.value(note[n].area), Qt::AlignLeft));
        grdVoci->setSpan(row, 1, 1, 4);
        grdVoci->setItem(row, 1, cell(osservazioni + u' ' + v.dataTesto() + QLatin1String(": ")
                                          + v.aree[note[n].area].note, Qt::AlignLeft));
    }
    content::Area testi[cVelmora::numAreeValutate];
    bool letta[cVelmora::numAreeValutate] = {};
    for (int r = 0; r < c.voci.size(); ++r) {
        const confronto::VoceCambiata &v = c.voci[r];
        // A missing area file leaves the item's number alone: the scores still say what changed.
        if (!letta[v.area]) {
            letta[v.area] = true;
            if (!content::leggiArea(content::percorsoArea(appDir, v.area + 1), testi[v.area]))
                testi[v.area] = content::Area();
        }
        const QString testo = testi[v.area].voci.value(v.voce);
        const QString numero = QString::number(v.voce + 1);
        grdVoci->setItem(r, 0, cell(nomiBrevi.value(v.area), Qt::AlignLeft));
        grdVoci->setItem(r, 1, cell(testo.isEmpty() ? numero : numero + QLatin1String(" - ") + testo, Qt::AlignLeft));
        grdVoci->setItem(r, 2, cell(QString::number(v.primo)));
        grdVoci->setItem(r, 3, cell(QString::number(v.ultimo)));
        grdVoci->setItem(r, 4, cell(confronto::testoDifferenza(v.ultimo - v.primo)));
    }
    QHeaderView *h = grdVoci->horizontalHeader();
    h->setSectionResizeMode(QHeaderView::ResizeToContents);
    h->setSectionResizeMode(1, QHeaderView::Stretch);
    grdVoci->resizeRowsToContents();
}

void TfrmConfronto::hideOtherScreens()
{
    if (!parentWidget())
        return;
    for (QGroupBox *box : parentWidget()->findChildren<QGroupBox *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (box != this)
            box->hide();
    }
}
