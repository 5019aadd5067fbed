#include "windows/common/FileDialog.h"

#include "browser/PageDialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QPointer>
#include <QSettings>
#include <QTreeView>
#include <functional>

namespace {

// Qt's file dialog keeps its history and layout in the user's settings ("QtProject") when it
// closes. The client keeps nothing: Qt's settings files are looked for in a folder that cannot
// exist, below the program's own file, so nothing is ever written.
void keepNoSettings()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const QString unreachable = QCoreApplication::applicationFilePath() + u"/settings"_qs;
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        for (const auto scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, unreachable);
    }
}

// A dialog large enough for its columns (names, "纯文本文档", dates) to be read, over the
// page's window. Runs it and returns the files chosen; none when cancelled or dismissed.
QStringList run(BrowserPage* page, const QString& title, const QString& folder,
                const std::function<void(QFileDialog&)>& setUp)
{
    keepNoSettings();
    QPointer<QFileDialog> dialog = new QFileDialog(PageDialog::windowOf(page), title, folder);
    dialog->setViewMode(QFileDialog::Detail);
    setUp(*dialog);
    dialog->resize(860, 520);
    if (auto* tree = dialog->findChild<QTreeView*>()) {
        tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    // The dialog, once answered, is deleted only later.
    const bool accepted = PageDialog::exec(page, dialog) == QDialog::Accepted;
    return accepted && dialog ? dialog->selectedFiles() : QStringList();
}

} // namespace

QString FileDialog::getSaveFileName(BrowserPage* page, const QString& proposedPath)
{
    const QFileInfo start(proposedPath);
    return run(page, u"保存文件"_qs, start.absolutePath(),
               [&](QFileDialog& dialog) {
                   dialog.setAcceptMode(QFileDialog::AcceptSave);
                   dialog.setFileMode(QFileDialog::AnyFile);
                   dialog.setOption(QFileDialog::DontConfirmOverwrite);
                   dialog.selectFile(start.fileName());
               })
        .value(0);
}

QStringList FileDialog::getOpenFileNames(BrowserPage* page, const QString& folder, bool multiple,
                                         const QStringList& nameFilters)
{
    return run(page, u"选择文件"_qs, folder, [&](QFileDialog& dialog) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        dialog.setNameFilters(nameFilters);
    });
}
