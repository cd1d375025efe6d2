#include "formstart.h"

#include "cartelle.h"
#include "catalogo.h"
#include "content.h"
#include "formguida.h"
#include "formimpostazioni.h"
#include "formmain.h"
#include "messagebox.h"
#include "pictures.h"
#include "printerdialog.h"
#include "textcolours.h"
#include "widgets.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

TfrmVelmora::TfrmVelmora(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmVelmora"));
    setFont(widgets::font(QStringLiteral("MS Sans Serif"), 11));
    resize(874, 509);
    buildControls();
    FormCreate();
}

TfrmVelmora::~TfrmVelmora() = default;

void TfrmVelmora::buildControls()
{
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignTop;
    const QFont arial48 = widgets::font(QStringLiteral("Arial"), 48, true);
    const QFont arial24 = widgets::font(QStringLiteral("Arial"), 24, true);

    // Created bottom to top: each shadow label lies under its partner.
    imgMain = new StretchedImage(this);
    imgMain->setObjectName(QStringLiteral("imgMain"));
    imgMain->setPixmap(QPixmap::fromImage(pictures::title()));
    lblProf = widgets::label(this, "lblProf", {0, 0, 273, 20}, widgets::font(QStringLiteral("MS Sans Serif"), 16, true), Qt::black, centre);
    lblDpt = widgets::label(this, "lblDpt", {0, 0, 281, 13}, widgets::font(QStringLiteral("MS Sans Serif"), 11, true), Qt::black, centre);
    lblAnni2 = widgets::label(this, "lblAnni2", {0, 0, 250, 32}, arial24, textcolours::shadowRed, centre);
    lblAnni1 = widgets::label(this, "lblAnni1", {0, 0, 250, 33}, arial24, Qt::black, centre);
    lblTitolo2 = widgets::label(this, "lblTitolo2", {0, 0, 312, 56}, arial48, Qt::black, centre);
    lblScopo2 = widgets::label(this, "lblScopo2", {0, 0, 570, 54}, arial24, Qt::black, centre, true);
    lblScopo1 = widgets::label(this, "lblScopo1", {0, 0, 570, 54}, arial24, textcolours::red, centre, true);
    lblTitolo1 = widgets::label(this, "lblTitolo1", {0, 0, 312, 56}, arial48, textcolours::magenta, centre);
    // The picture and the shadows only decorate; a reader reads each caption once.
    for (QWidget *decoration : std::initializer_list<QWidget *>{imgMain, lblAnni2, lblTitolo2, lblScopo2})
        widgets::hideFromReaders(decoration);

    const QFont buttonFont = widgets::font(QStringLiteral("Arial"), 13, true, true);
    bitBtnInsertDati = widgets::button(this, "bitBtnInsertDati", {0, 0, 150, 27}, buttonFont, textcolours::blue);
    bitBtnFine = widgets::button(this, "bitBtnFine", {0, 0, 150, 27}, buttonFont, textcolours::blue);
    bitBtnStatistiche = widgets::button(this, "bitBtnStatistiche", {0, 0, 150, 27}, buttonFont, textcolours::blue);
    connect(bitBtnInsertDati, &QPushButton::clicked, this, &TfrmVelmora::bitBtnInsertDatiClick);
    connect(bitBtnStatistiche, &QPushButton::clicked, this, &TfrmVelmora::bitBtnStatisticheClick);
    connect(bitBtnFine, &QPushButton::clicked, this, &TfrmVelmora::bitBtnFineClick);

    bitBtnImpostazioni = widgets::button(this, "bitBtnImpostazioni", {0, 0, 110, 22},
                                         widgets::font(QStringLiteral("Arial"), 11, true), textcolours::blue);
    connect(bitBtnImpostazioni, &QPushButton::clicked, this, &TfrmVelmora::bitBtnImpostazioniClick);
    auto *guide = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(guide, &QShortcut::activated, this, &TfrmVelmora::openGuide);
}

void TfrmVelmora::FormCreate()
{
    const IniSection testi = catalogo::leggiSezione(objectName());
    setWindowTitle(testi.value(u"Caption"));
    bitBtnInsertDati->setText(testi.value(u"bitBtnInsertDati"));
    bitBtnFine->setText(testi.value(u"bitBtnFine"));
    bitBtnStatistiche->setText(testi.value(u"bitBtnStatistiche"));
    lblProf->setText(testi.value(u"lblProf"));
    lblDpt->setText(testi.value(u"lblDpt"));
    lblAnni1->setText(testi.value(u"lblAnni"));
    lblAnni2->setText(lblAnni1->text());
    lblTitolo1->setText(testi.value(u"lblTitolo"));
    lblTitolo2->setText(lblTitolo1->text());
    lblScopo1->setText(testi.value(u"lblScopo"));
    lblScopo2->setText(lblScopo1->text());
    bitBtnImpostazioni->setText(testi.value(u"bitBtnImpostazioni"));
    for (int i = 0; i < 3; ++i)
        messages[i] = testi.value(QStringLiteral("msg%1").arg(i + 1));
}

void TfrmVelmora::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Back from the work screens, the keyboard starts where a new assessment starts.
    if (!event->spontaneous())
        bitBtnInsertDati->setFocus();
}

void TfrmVelmora::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!contentChecked) {
        contentChecked = true;
        // Once the start screen is painted: the message appears over it, and the files are not
        // read before the teacher sees the program start.
        QTimer::singleShot(0, this, &TfrmVelmora::reportUnusableFiles);
    }
}

// One message at start for every file the texts come from that cannot serve: the program goes on
// with what it has (the catalogue's Italian texts, the areas it can open), and the teacher knows
// why a text is missing or a profile cannot be saved.
void TfrmVelmora::reportUnusableFiles()
{
    if (!mainForm)
        return;
    const QList<content::FileDifettoso> files =
        content::fileDifettosi(content::cartellaProgramma(programDir), catalogo::percorso());
    if (!files.isEmpty())
        MessageBox::warning(this, catalogo::avvisoFileDifettosi(files));
}

void TfrmVelmora::setMainForm(std::function<TfrmMain *()> form, const QString &dir)
{
    mainForm = std::move(form);
    programDir = dir;
}

void TfrmVelmora::setMainForm(TfrmMain *form)
{
    setMainForm([form] { return form; }, form->applicationDir());
}

TfrmMain *TfrmVelmora::frmMain()
{
    return mainForm ? mainForm() : nullptr;
}

void TfrmVelmora::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TfrmVelmora::FormResize()
{
    // W and H are the outer size of the window, frame included; the rows run in this order
    // because later ones read positions set by earlier ones.
    const int W = frameGeometry().width();
    const int H = frameGeometry().height();
    const auto centred = [W](const QWidget *w) { return (W - w->width()) / 2; };
    const auto at = [H](double share, const QWidget *w) { return int(H * share - w->height() / 2); };

    imgMain->setGeometry(rect());
    lblTitolo1->move(centred(lblTitolo1), at(0.12, lblTitolo1));
    lblTitolo2->move(lblTitolo1->x() + 4, lblTitolo1->y() + 3);
    lblScopo1->move(centred(lblScopo1), at(0.333, lblScopo1));
    lblScopo2->move(lblScopo1->x() + 2, lblScopo1->y() + 2);
    lblAnni1->move(centred(lblAnni1), at(0.573, lblAnni1));
    lblAnni2->move(lblAnni1->x() + 2, lblAnni1->y() + 1);
    lblProf->move(centred(lblProf), H - 138);
    lblDpt->move(centred(lblDpt), H - 108);
    bitBtnInsertDati->move(int(W * 0.25 - bitBtnInsertDati->width() / 2), bitBtnInsertDati->y());
    bitBtnFine->move(int(W * 0.496 - bitBtnFine->width() / 2), bitBtnFine->y());
    bitBtnStatistiche->move(int(W * 0.74 - bitBtnStatistiche->width() / 2), H - 74);
    bitBtnInsertDati->move(bitBtnInsertDati->x(), bitBtnStatistiche->y());
    bitBtnFine->move(bitBtnFine->x(), bitBtnStatistiche->y());
    // Out of the title page's way: the top right corner of the window's inside.
    bitBtnImpostazioni->move(width() - bitBtnImpostazioni->width() - 10, 10);
}

// Asked once and remembered: again only when the printer she chose is gone.
void TfrmVelmora::askFirstUseQuestions()
{
    if (!firstUse)
        return;
    firstUse = false;
    Impostazioni file = cartelle::impostazioni();
    const preferenze::Stampa remembered = preferenze::stampa(file);
    if (!preferenze::domandeNecessarie(remembered, QPrinterInfo::availablePrinterNames())) {
        usePrinting(remembered);
        return;
    }
    preferenze::Stampa answers;
    answers.risposto = true;
    if (MessageBox::question(this, messages[0]) == MessageBox::Yes) {
        if (!currentPrinter)
            currentPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // A print to a file has no printer's name: the default one is remembered.
        if (PrinterDialog::exec(currentPrinter.get(), this) && currentPrinter->outputFormat() == QPrinter::NativeFormat)
            answers.stampante = currentPrinter->printerName();
    }
    answers.colori = MessageBox::question(this, messages[2]) == MessageBox::Yes;
    frmMain()->drawStyle = answers.colori ? 1 : 0;
    // Not kept (a settings file she may not write): asked again at the next start, as before.
    preferenze::salvaStampa(file, answers);
}

void TfrmVelmora::usePrinting(const preferenze::Stampa &stampa)
{
    firstUse = false;
    if (stampa.stampante.isEmpty()) {
        currentPrinter.reset();
    } else {
        if (!currentPrinter)
            currentPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        currentPrinter->setPrinterName(stampa.stampante);
    }
    if (TfrmMain *main = frmMain())
        main->drawStyle = stampa.colori ? 1 : 0;
}

TfrmImpostazioni *TfrmVelmora::impostazioni()
{
    if (!frmImpostazioni) {
        frmImpostazioni = new TfrmImpostazioni(this);
        connect(frmImpostazioni, &TfrmImpostazioni::stampaScelta, this, &TfrmVelmora::usePrinting);
    }
    return frmImpostazioni;
}

void TfrmVelmora::bitBtnImpostazioniClick()
{
    impostazioni()->load();
    impostazioni()->open();
}

void TfrmVelmora::bitBtnInsertDatiClick()
{
    askFirstUseQuestions();
    TfrmMain *main = frmMain();
    main->insertMode = true;
    main->showWork();
    hide();
}

void TfrmVelmora::bitBtnStatisticheClick()
{
    askFirstUseQuestions();
    TfrmMain *main = frmMain();
    main->insertMode = false;
    main->showWork();
    main->refreshProfileList();
    hide();
}

void TfrmVelmora::bitBtnFineClick()
{
    close();
}

bool TfrmVelmora::FormCloseQuery()
{
    if (closingFromMain)
        return true;
    return MessageBox::question(this, messages[1]) == MessageBox::Yes;
}

void TfrmVelmora::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    emit programEnded();
}

TfrmGuida *TfrmVelmora::openGuide()
{
    if (!frmGuida)
        frmGuida = std::make_unique<TfrmGuida>(mainForm ? content::cartellaProgramma(programDir) : QString());
    frmGuida->open();
    return frmGuida.get();
}

void TfrmVelmora::closeFromMain()
{
    closingFromMain = true;
    close();
}
