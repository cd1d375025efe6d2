#include "formguida.h"

#include "catalogo.h"
#include "content.h"
#include "filereader.h"
#include "widgets.h"

#include <QDir>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// The guide is a few pages; anything far larger is not it.
constexpr qint64 maxGuideSize = 1024 * 1024;

} // namespace

TfrmGuida::TfrmGuida(const QString &appDir, QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmGuida"));
    path = content::percorsoGuida(appDir);
    const IniSection t = catalogo::leggiSezione(objectName());
    setWindowTitle(t.value(u"Caption"));
    mancanteText = t.value(u"msgGuidaMancante");
    // Fits under a title bar on a 1366 x 768 screen drawn at 1.5.
    resize(600, 460);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    txtGuida = new QTextBrowser(this);
    txtGuida->setObjectName(QStringLiteral("txtGuida"));
    txtGuida->setFont(widgets::font(QStringLiteral("Arial"), 15));
    txtGuida->setOpenLinks(false);
    txtGuida->document()->setDocumentMargin(16);
    txtGuida->setAccessibleName(windowTitle());
    layout->addWidget(txtGuida);
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

void TfrmGuida::open()
{
    FileReader reader(maxGuideSize);
    if (reader.read(FileReader::nativePath(path)) == FileReader::Ok) {
        // The program's own page, installed with it: its markup is meant to be read as such.
        txtGuida->setHtml(QString::fromUtf8(reader.data().toByteArray()));
    } else {
        txtGuida->setPlainText(mancanteText.arg(QDir::toNativeSeparators(QDir::cleanPath(path))));
    }
    show();
    raise();
    activateWindow();
}
