/*
 * Builds and runs the frame of the main work window, on which each work screen is a group box. The
 * constructor creates the screens, fills their captions from the catalogue, adds the twelve
 * scoring rows and only then connects the handlers, because those handlers reach into the row
 * arrays. Showing the form resets it to the first screen of the current mode, resizing centres
 * every screen again, and closing asks first and then hands control back to the start form. The
 * class table and the comparison screen are built on first request. They are null until then, so
 * every loop over the screens skips a null box.
 */
#include "formmain.h"

#include "cartelle.h"
#include "catalogo.h"
#include "content.h"
#include "filecontrols.h"
#include "formclasse.h"
#include "formconfronto.h"
#include "formstart.h"
#include "graphsv3.h"
#include "inifile.h"
#include "messagebox.h"
#include "pictures.h"
#include "updown.h"
#include "widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

#include <iterator>
#include <utility>

TfrmMain::TfrmMain(TfrmVelmora *startForm, const QString &programDir, QWidget *parent)
    : QWidget(parent), appDir(programDir), frmVelmora(startForm)
{
    // applyCatalogue() reads the catalogue section named by objectName(), so the name has to be
    // set before FormCreate() runs.
    setObjectName(QStringLiteral("frmMain"));
    setFont(widgets::font(QStringLiteral("MS Sans Serif"), 11));
    resize(862, 485);
    // Setting the state before the form is shown lets showWork() read it and choose the maximised
    // show.
    setWindowState(Qt::WindowMaximized);
    buildScreens();
    // FormCreate() positions widgets relative to pnlArea and grpBoxDati, so buildScreens() has to
    // run before it.
    FormCreate();
    // The row arrays stay null until buildScoringGrid() runs inside FormCreate(), so handlers can
    // only be connected afterwards.
    connectHandlers();
    prepareKeyboardReading();
    // Lists read nothing until shown: setting their folders here costs no start-up time.
    for (const auto &[list, which] : {std::pair(dirLstBox, cartelle::Salva), std::pair(dirLstBoxCarica, cartelle::Carica)}) {
        // If both lists fall back to a temporary folder, the chooser's list runs last, so its
        // folder is the one remembered.
        const cartelle::Scelta scelta = cartelle::perLista(which);
        list->setDirectory(scelta.cartella);
        if (scelta.temporanea)
            temporaryFolder = scelta.cartella;
    }
}

void TfrmMain::warnOfTemporaryFolder(const TDirectoryListBox *list)
{
    // The warning applies only when this list actually shows the folder that was remembered.
    if (temporaryFolder.isEmpty() || list->directory() != temporaryFolder)
        return;
    // Once a run: the teacher knows after the first time, and may have chosen another folder.
    const QString folder = std::exchange(temporaryFolder, QString());
    MessageBox::warning(this, temporaryFolderText.arg(QDir::toNativeSeparators(folder)));
}

void TfrmMain::connectHandlers()
{
    // Key presses in the age fields reach eventFilter(), which passes them to edtKeyPress().
    for (QLineEdit *e : {edtAnni, edtMesi})
        e->installEventFilter(this);
    connect(edtAnni, &QLineEdit::textChanged, this, &TfrmMain::edtAnniChange);
    connect(edtMesi, &QLineEdit::textChanged, this, &TfrmMain::edtMesiChange);
    connect(bitBtnOk, &QPushButton::clicked, this, &TfrmMain::bitBtnOkClick);
    connect(bitBtnCancel, &QPushButton::clicked, this, &TfrmMain::bitBtnCancelClick);
    connect(mskEdtNascita, &QLineEdit::textChanged, this, &TfrmMain::mskEdtNascitaChange);
    // Both date fields use one handler, since the age comes from the pair of dates.
    connect(mskEdtData, &QLineEdit::textChanged, this, &TfrmMain::mskEdtNascitaChange);
    connect(memoNote, &QPlainTextEdit::textChanged, this, &TfrmMain::memoNoteChange);
    connect(bitBtnIndietroArea, &QPushButton::clicked, this, &TfrmMain::bitBtnIndietroAreaClick);
    auto *abandon = new QShortcut(QKeySequence(Qt::Key_Escape), grpBoxDati);
    // With this context the shortcut fires only while the focus is inside the scoring screen. That
    // keeps it apart from the Escape shortcuts of the other screens.
    abandon->setContext(Qt::WidgetWithChildrenShortcut);
    connect(abandon, &QShortcut::activated, this, &TfrmMain::askToAbandon);
    for (int i = 0; i < numRighe; ++i) {
        QLineEdit *e = edtValori[i];
        e->installEventFilter(this);
        // The captured field tells the shared handler which row changed.
        connect(e, &QLineEdit::textChanged, this, [this, e] { edtValoriChange(e); });
        // Presses on the help buttons go to eventFilter(), which reads each button's Tag to find
        // its row.
        spdBtnHelp[i]->installEventFilter(this);
        // Another area's items in the rows (the next area, or back to an earlier one): the help
        // shown was the old item's.
        connect(edtVoci[i], &QLineEdit::textChanged, this, [this, i] {
            if (help.row == i)
                hideHelp();
        });
    }
    // eventFilter() gives helpKeyOrFocus() the first look at these widgets' events.
    grpBoxDati->installEventFilter(this);
    bitBtnConferma->installEventFilter(this);
    connect(bitBtnConferma, &QPushButton::clicked, this, &TfrmMain::bitBtnConfermaClick);
    connect(bitBtnProsegui, &QPushButton::clicked, this, &TfrmMain::bitBtnProseguiClick);
    connect(bitBtnFine, &QPushButton::clicked, this, &TfrmMain::bitBtnFineClick);
    connect(bitBtnOkSalva, &QPushButton::clicked, this, &TfrmMain::bitBtnOkSalvaClick);
    connect(bitBtnCancelSalva, &QPushButton::clicked, this, &TfrmMain::bitBtnCancelSalvaClick);
    connect(chkBoxPreview, &QCheckBox::clicked, this, &TfrmMain::chkBoxPreviewClick);
    connect(fileLstBoxCarica, &QAbstractItemView::clicked, this, &TfrmMain::fileLstBoxCaricaClick);
    // The keyboard and the right button move the selection too: the preview follows, so OK never
    // verifies other children than the one shown. A left click is left to its own signal.
    connect(fileLstBoxCarica->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // A left click raises both selectionChanged and clicked. Skipping it here keeps the
        // preview from being built twice for a single click.
        if (!(QApplication::mouseButtons() & Qt::LeftButton))
            fileLstBoxCaricaClick();
    });
    connect(bitBtnCancelCarica, &QPushButton::clicked, this, &TfrmMain::bitBtnCancelCaricaClick);
    connect(bitBtnOkCarica, &QPushButton::clicked, this, &TfrmMain::bitBtnOkCaricaClick);
    connect(bitBtnNuovaVerifica, &QPushButton::clicked, this, &TfrmMain::bitBtnNuovaVerificaClick);
    connect(bitBtnClasse, &QPushButton::clicked, this, &TfrmMain::bitBtnClasseClick);
    connect(bitBtnStampaArea, &QPushButton::clicked, this, &TfrmMain::bitBtnStampaAreaClick);
    connect(bitBtnIstoStampa, &QPushButton::clicked, this, &TfrmMain::bitBtnIstoStampaClick);
    connect(bitBtnDocumentoFamiglia, &QPushButton::clicked, this, &TfrmMain::bitBtnDocumentoFamigliaClick);
    connect(bitBtnStampaVerifica, &QPushButton::clicked, this, &TfrmMain::bitBtnStampaVerificaClick);
    // Escape on a screen with an Annulla button does what Annulla does.
    const std::pair<QGroupBox *, QPushButton *> cancels[] = {
        {grpBoxAlunno, bitBtnCancel}, {grpBoxSalva, bitBtnCancelSalva}, {grpBoxCarica, bitBtnCancelCarica}};
    for (const auto &[screen, cancel] : cancels) {
        auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), screen);
        escape->setContext(Qt::WidgetWithChildrenShortcut);
        connect(escape, &QShortcut::activated, cancel, &QPushButton::click);
    }
}

TfrmClasse *TfrmMain::classe()
{
    // Later calls return the screen built on the first call.
    if (grpBoxClasse)
        return grpBoxClasse;
    // The member is set first, so a reentrant classe() call during the setup below returns this
    // same object.
    auto *c = grpBoxClasse = new TfrmClasse(this);
    c->hide();
    // From the message numbering: the refusal of a profile, a print that failed, and a file that
    // cannot be written.
    c->applyCatalogue(*catalogue, {messages[11], messages[14], messages[17]});
    // The colour of the area result's warning marks the low means of the class table.
    c->setColoreAvviso(memoWarning->palette().color(QPalette::WindowText));
    connect(c, &TfrmClasse::indietro, this, &TfrmMain::classeIndietro);
    connect(c, &TfrmClasse::confrontoRichiesto, this, &TfrmMain::showComparison);
    connect(c, &TfrmClasse::modificaRichiesta, this,
            [this](const QByteArray &path) { takeUpProfile(path, Ripresa::Modifica); });
    connect(c, &TfrmClasse::osservazioneRichiesta, this,
            [this](const QByteArray &path) { takeUpProfile(path, Ripresa::Osservazione); });
    // Returns the printer unless the teacher cancels the choice of a PDF file. The empty second
    // argument leaves nothing added after the document's name.
    c->preparePrinter = [this](const QString &document) {
        QPrinter *printer = currentPrinter();
        return choosePdfFile(printer, document, QString()) ? printer : nullptr;
    };
    connect(c, &TfrmClasse::documentoRichiesto, this, &TfrmMain::printFamilyDocument);
    prepareClasseReading();
    // layoutScreens() skipped this box while it was null, so it is centred here against the
    // current width.
    centre(c, frameGeometry().width());
    return c;
}

TfrmConfronto *TfrmMain::confronto()
{
    if (grpBoxConfronto)
        return grpBoxConfronto;
    auto *c = grpBoxConfronto = new TfrmConfronto(this);
    c->hide();
    c->setProgramDir(appDir);
    c->applyCatalogue(*catalogue);
    connect(c, &TfrmConfronto::passaggio, this, &TfrmMain::printHandOverDocument);
    connect(c, &TfrmConfronto::stampa, this, &TfrmMain::bitBtnStampaConfrontoClick);
    connect(c, &TfrmConfronto::indietro, this, &TfrmMain::bitBtnIndietroConfrontoClick);
    // The comparison screen gets its screen-reader setup once, when it is first built, just as the
    // class table does.
    prepareConfrontoReading();
    centre(c, frameGeometry().width());
    return c;
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    // The help handling goes first, so F1 and Escape on a score reach it before edtKeyPress() sees
    // them.
    if (helpKeyOrFocus(watched, event))
        return true;
    // edtKeyPress() returns true when it consumes the key, which stops the line edit from getting
    // it.
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit *>(watched))
        return edtKeyPress(static_cast<QKeyEvent *>(event));
    // The help buttons, for any mouse button: the help shows while it is held. Each button's
    // Tag is its row.
    if (qobject_cast<QToolButton *>(watched) && watched->property("Tag").isValid()) {
        // The second press of a quick double press arrives as a double-click: it is a press too.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            spdBtnHelpMouseDown(watched->property("Tag").toInt());
        else if (event->type() == QEvent::MouseButtonRelease)
            spdBtnHelpMouseUp();
    }
    // Every event that is not consumed above goes to the normal handling.
    return QWidget::eventFilter(watched, event);
}

TfrmMain::~TfrmMain()
{
    // Deleting the rows before the base destructor runs takes each one out of its group box first,
    // so the box does not delete them a second time.
    for (int i = 0; i < numRighe; ++i) {
        delete edtVoci[i];
        delete edtValori[i];
        delete spdBtnHelp[i];
        delete updValori[i];
    }
}

void TfrmMain::FormCreate()
{
    // An empty folder becomes the program's own folder.
    appDir = content::cartellaProgramma(appDir);
    applyCatalogue();

    // The grid starts 20 pixels below the area title. With twelve rows 26 pixels apart, the last
    // row sits at top + 286 and the returned bottom is top + 327.
    const int bottom = buildScoringGrid(grpBoxDati, pnlArea->y() + pnlArea->height() + 20);
    lblMsg2->move(lblMsg2->x(), bottom);
    nameScoringRows();

    // The help panel covers the item column, from under the area title to one pixel above the
    // bottom of the scoring screen, and ends where the help buttons begin.
    pnlHelp->setGeometry(pnlHelp->x(), grpBoxDati->y() + pnlArea->y() + pnlArea->height(),
                         spdBtnHelp[0]->x() - 3, grpBoxDati->height() - pnlArea->y() - pnlArea->height() - 1);

    const IniFile profili(content::percorsoProfili(appDir));
    // The warning text is the value p3 of the [area] section of profili.ini.
    widgets::setFirstLine(memoWarning, profili.readSection(u"area").value(u"p3"));
}

void TfrmMain::applyCatalogue()
{
    // Every caption lookup below comes from this one section.
    const IniSection t = catalogo::leggiSezione(objectName());
    const auto v = [&t](const QString &key) { return t.value(key); };

    formCaption = v(QStringLiteral("Caption"));
    pnlAlunno->setText(v(QStringLiteral("pnlAlunno")));
    // Every caption of the identity screen shows one colon, whether the catalogue writes it or
    // not; the lines composed from them add their own ": ".
    const auto bare = catalogo::senzaDuePunti;
    // An empty caption stays empty, so a missing catalogue key never shows a lone colon.
    const auto withColon = [](const QString &caption) { return caption.isEmpty() ? caption : caption + u':'; };
    lblNome->setText(withColon(bare(v(QStringLiteral("lblNome")))));
    lblCognome->setText(withColon(bare(v(QStringLiteral("lblCognome")))));
    lblEtaText = bare(v(QStringLiteral("lblEta")));
    lblEta->setText(withColon(lblEtaText));
    lblAnniText = v(QStringLiteral("lblAnni"));
    lblAnni->setText(lblAnniText + u':');
    lblMesiText = v(QStringLiteral("lblMesi"));
    lblMesi->setText(lblMesiText + u':');
    lblDataText = bare(v(QStringLiteral("lblData")));
    lblData->setText(withColon(lblDataText));
    lblNascita->setText(withColon(bare(v(QStringLiteral("lblNascita")))));
    paroleEta = catalogo::paroleEta(t);
    etaRegoleText = v(QStringLiteral("msgEtaRegole"));
    nascitaNonAmmessaText = v(QStringLiteral("msgNascitaNonAmmessa"));
    nascitaDopoText = v(QStringLiteral("msgNascitaDopo"));
    lblOsservazioni->setText(withColon(bare(v(QStringLiteral("lblOsservazioni")))));
    memoNote->setAccessibleName(v(QStringLiteral("memoNote")));
    bitBtnIndietroArea->setText(v(QStringLiteral("bitBtnIndietroArea")));
    abbandonaText = v(QStringLiteral("msgAbbandona"));
    lblMsg1->setText(v(QStringLiteral("lblMsg")));
    lblMsg2->setText(lblMsg1->text());
    lblProfilo->setText(v(QStringLiteral("lblProfilo")));
    lblEndProfilo->setText(lblProfilo->text());
    bitBtnStampaArea->setText(v(QStringLiteral("bitBtnStampaArea")));
    bitBtnIstoStampa->setText(bitBtnStampaArea->text());
    bitBtnProsegui->setText(v(QStringLiteral("bitBtnProsegui")));
    pnlSalvaDati->setText(v(QStringLiteral("pnlSalvaDati")));
    lblFileName->setText(v(QStringLiteral("lblFileName")));
    pnlIstogrammaText = v(QStringLiteral("pnlIstogramma"));
    bitBtnFine->setText(v(QStringLiteral("bitBtnFine")));
    pnlCarica->setText(v(QStringLiteral("pnlCarica")));
    chkBoxPreview->setText(v(QStringLiteral("chkBoxPreview")));
    pnlVerifica->setText(v(QStringLiteral("pnlVerifica")));
    lblMediaText = v(QStringLiteral("lblMedia"));
    // This order is the one documentNames uses: area, histogram, verification.
    const char *const documentKeys[3] = {"nomeStampaArea", "nomeStampaIstogramma", "nomeStampaVerifica"};
    for (int i = 0; i < 3; ++i)
        documentNames[i] = v(QLatin1String(documentKeys[i]));
    salvaAccantoText = v(QStringLiteral("bitBtnSalvaAccanto"));
    lblStatisticaAree->setText(v(QStringLiteral("lblStatisticaAree")));
    // The area captions are keyed from 1, while the scan captions below are keyed from 0.
    for (int k = 0; k < cVelmora::numAree; ++k)
        lblArea[k]->setText(v(QStringLiteral("lblArea%1").arg(k + 1)));
    lblStatisticaScansioni->setText(v(QStringLiteral("lblStatisticaScansioni")));
    for (int b = 0; b < cVelmora::numScansioni; ++b)
        lblScansione[b]->setText(v(QStringLiteral("lblScansione%1").arg(b)));
    lblInfoScansioni->setText(v(QStringLiteral("lblInfoScansioni")));
    bitBtnNuovaVerifica->setText(v(QStringLiteral("bitBtnNuovaVerifica")));
    bitBtnStampaVerifica->setText(bitBtnStampaArea->text());
    grpBoxPreview->setTitle(v(QStringLiteral("grpBoxPreview")));
    lblRiepilogo->setText(v(QStringLiteral("lblRiepilogo")));
    for (int k = 0; k < cVelmora::numAree; ++k)
        lblPreviewArea[k]->setText(v(QStringLiteral("lblPreviewArea%1").arg(k + 1)));
    for (int k = 0; k < cVelmora::numAree; ++k) {
        // setThisPoint() picks the 1-based point that the following label or legend call applies
        // to. The legend of graphStatAree reuses the text just given to graphIstogramma.
        graphIstogramma->setThisPoint(static_cast<short>(k + 1));
        graphIstogramma->setLabelText(v(QStringLiteral("riepilogo area%1").arg(k + 1)));
        graphStatAree->setThisPoint(static_cast<short>(k + 1));
        graphStatAree->setLegendText(graphIstogramma->labelText());
    }
    graphIstogramma->setGraphTitle(v(QStringLiteral("graphIstogramma")));
    graphIstoArea[5]->setGraphTitle(v(QStringLiteral("area6")));
    widgets::setFirstLine(memoPreviewInfo, v(QStringLiteral("memoPreviewInfo")));
    // Each slot i is read from the key msg<i>.
    for (int i = 0; i < int(std::size(messages)); ++i)
        messages[i] = v(QStringLiteral("msg%1").arg(i));
    dataFuoriLimitiText = v(QStringLiteral("msgDataFuoriLimiti"));
    profiloFuoriLimitiText = v(QStringLiteral("msgProfiloFuoriLimiti"));
    temporaryFolderText = v(QStringLiteral("msgCartellaTemporanea"));
    bitBtnClasse->setText(v(QStringLiteral("bitBtnClasse")));
    bitBtnDocumentoFamiglia->setText(v(QStringLiteral("bitBtnDocumentoFamiglia")));
    bitBtnClasse->setAccessibleName(bitBtnClasse->text());
    // A copy is kept for the class table and the comparison screen, which are built later.
    catalogue = std::make_unique<IniSection>(t);

    // The only fixed caption.
    const QString ok = QStringLiteral("OK");
    const QString cancel = v(QStringLiteral("bitBtnCancel"));
    for (QPushButton *b : {bitBtnOk, bitBtnConferma, bitBtnOkSalva, bitBtnOkCarica})
        b->setText(ok);
    for (QPushButton *b : {bitBtnCancel, bitBtnCancelSalva, bitBtnCancelCarica})
        b->setText(cancel);
    // The screen-reader names are given after every caption above has been set.
    nameControls(t);
}

int TfrmMain::buildScoringGrid(QGroupBox *box, int top)
{
    const QFont rowFont = edtCognome->font();
    // The glyph file holds the normal and the disabled image side by side.
    // Read as BMP by name: guessing the format would load every image plugin first.
    const QPixmap glyphs = pictures::forDensity(QStringLiteral("../help.bmp"), "bmp");
    // A missing picture leaves the icon empty, and the buttons fall back to text.
    QIcon helpIcon;
    if (!glyphs.isNull()) {
        // The left half of the picture is the normal image and the right half is the disabled one.
        helpIcon.addPixmap(glyphs.copy(0, 0, glyphs.width() / 2, glyphs.height()));
        helpIcon.addPixmap(glyphs.copy(glyphs.width() / 2, 0, glyphs.width() / 2, glyphs.height()), QIcon::Disabled);
    }
    for (int i = 0; i < numRighe; ++i) {
        // The rows are 26 pixels apart.
        const int y = top + 26 * i;
        edtVoci[i] = new QLineEdit;
        edtValori[i] = new QLineEdit;
        updValori[i] = new UpDown;
        spdBtnHelp[i] = new QToolButton;

        edtVoci[i]->setObjectName(QStringLiteral("edtVoci%1").arg(i));
        edtVoci[i]->setReadOnly(true);
        edtVoci[i]->setFocusPolicy(Qt::NoFocus);
        edtVoci[i]->setFont(rowFont);
        edtVoci[i]->setGeometry(10, y, 530, edtVoci[i]->sizeHint().height());

        spdBtnHelp[i]->setObjectName(QStringLiteral("spdBtnHelp%1").arg(i));
        // Positions along a row: the item at x 10 and 530 wide, the help button 12 pixels further
        // at x 552, and the score 13 pixels past the 19-pixel button at x 584.
        spdBtnHelp[i]->setGeometry(edtVoci[i]->x() + edtVoci[i]->width() + 12, y, 19, 19);
        spdBtnHelp[i]->setFocusPolicy(Qt::NoFocus);
        // eventFilter() reads this row number when the button is pressed.
        spdBtnHelp[i]->setProperty("Tag", i);
        if (!glyphs.isNull()) {
            spdBtnHelp[i]->setIcon(helpIcon);
            // The icon gets half of the picture's width, because the picture holds two images side
            // by side.
            spdBtnHelp[i]->setIconSize(QSize(qRound(glyphs.deviceIndependentSize().width()) / 2,
                                             qRound(glyphs.deviceIndependentSize().height())));
        } else {
            // Without its picture the button would be invisible, and the help with it.
            spdBtnHelp[i]->setText(QStringLiteral("?"));
        }
        spdBtnHelp[i]->setAutoRaise(true);

        edtValori[i]->setObjectName(QStringLiteral("edtValori%1").arg(i));
        edtValori[i]->setFont(rowFont);
        // Two characters are enough for the scores, which range from 0 to 30.
        edtValori[i]->setMaxLength(2);
        edtValori[i]->setGeometry(spdBtnHelp[i]->x() + spdBtnHelp[i]->width() + 13, y, 25,
                                  edtValori[i]->sizeHint().height());
        updValori[i]->setObjectName(QStringLiteral("updValori%1").arg(i));

        // The widgets were created without a parent. setParent() leaves them hidden, so show()
        // below is needed for them to appear with their box.
        edtVoci[i]->setParent(box);
        spdBtnHelp[i]->setParent(box);
        edtValori[i]->setParent(box);
        updValori[i]->setParent(box);
        updValori[i]->setAssociate(edtValori[i]);
        updValori[i]->setRange(0, 30);
        for (QWidget *w : {static_cast<QWidget *>(edtVoci[i]), static_cast<QWidget *>(spdBtnHelp[i]),
                           static_cast<QWidget *>(edtValori[i]), static_cast<QWidget *>(updValori[i])})
            w->show();
        // Tab moves down the scores and then on to Conferma.
        if (i > 0)
            setTabOrder(edtValori[i - 1], edtValori[i]);
    }
    setTabOrder(edtValori[numRighe - 1], bitBtnConferma);
    // The returned value is 41 pixels below the top of the last row.
    return edtVoci[numRighe - 1]->y() + 41;
}

void TfrmMain::showWork()
{
    // The window state set in the constructor decides whether the form comes up maximised.
    if (windowState() & Qt::WindowMaximized)
        widgets::showMaximised(this);
    else
        show();
    raise();
    activateWindow();
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A show caused by the system, such as restoring from an icon, leaves the work on screen
    // untouched. Only a show requested by the program resets the form.
    if (!event->spontaneous())
        FormShow();
}

void TfrmMain::FormShow()
{
    setWindowTitle(formCaption);
    edtNome->clear();
    edtCognome->clear();
    edtAnni->clear();
    edtMesi->clear();
    mskEdtNascita->clear();
    // The assessment date starts as today.
    mskEdtData->setText(assessment.dataOggi());
    // Any taking-up of a saved profile is cleared, so the new session is a fresh assessment.
    ripresa = Ripresa();
    for (QGroupBox *box : {grpBoxSalva, grpBoxStatistiche, grpBoxDati, grpBoxIstogramma, grpBoxVerifica,
                           static_cast<QGroupBox *>(grpBoxClasse), static_cast<QGroupBox *>(grpBoxConfronto)}) {
        // The class table and the comparison screen may not exist yet.
        if (box)
            box->hide();
    }
    // insertMode chooses between a new assessment, on the identity screen, and the profile
    // chooser.
    grpBoxAlunno->setVisible(insertMode);
    grpBoxCarica->setVisible(!insertMode);
    // The help overlay stays above the scoring screen's rows.
    pnlHelp->raise();
    if (insertMode)
        edtNome->setFocus();
}

void TfrmMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TfrmMain::FormResize()
{
    layoutScreens(frameGeometry().width());
}

// Each screen centred in a form W pixels wide (outer width); tops do not move.
void TfrmMain::layoutScreens(int W)
{
    centre(grpBoxAlunno, W);
    centre(grpBoxDati, W);
    // The help panel stays 3 pixels inside the scoring screen, whose x has just changed.
    pnlHelp->move(grpBoxDati->x() + 3, pnlHelp->y());
    for (QGroupBox *box : {grpBoxStatistiche, grpBoxSalva, grpBoxIstogramma, grpBoxCarica, grpBoxVerifica,
                           static_cast<QGroupBox *>(grpBoxClasse), static_cast<QGroupBox *>(grpBoxConfronto)}) {
        if (box)
            centre(box, W);
    }
}

void TfrmMain::centre(QWidget *box, int W)
{
    // Example: W = 1000 and a box 800 wide put the box at x 100. A box wider than W gets a
    // negative x.
    box->move((W - box->width()) / 2, box->y());
}

bool TfrmMain::FormCloseQuery()
{
    // messages[2] holds the closing question. Any answer other than Yes keeps the window open.
    return MessageBox::question(this, messages[2]) == MessageBox::Yes;
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        // Ignoring the event leaves the window open and skips FormClose().
        event->ignore();
        return;
    }
    event->accept();
    FormClose();
}

void TfrmMain::FormClose()
{
    // The start form decides what happens after the work window closes.
    frmVelmora->closeFromMain();
}

void TfrmMain::backToStart()
{
    hide();
    frmVelmora->show();
}

void TfrmMain::showOnly(QGroupBox *screen)
{
    // Only direct child group boxes are changed. The help panel, which is a frame, keeps its own
    // visibility.
    for (QGroupBox *box : findChildren<QGroupBox *>(QString(), Qt::FindDirectChildrenOnly))
        box->setVisible(box == screen);
}

void TfrmMain::refreshProfileList()
{
    fileLstBoxCarica->refresh();
    // Refreshing can land the chooser on the temporary folder, so this is where the one-time
    // warning gets its chance.
    warnOfTemporaryFolder(dirLstBoxCarica);
}
