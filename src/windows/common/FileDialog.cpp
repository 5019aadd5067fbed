#include "windows/common/FileDialog.h"

#include <QFileDialog>

namespace {

FileDialog::SaveHook& saveHook()
{
    static FileDialog::SaveHook hook;
    return hook;
}

FileDialog::OpenHook& openHook()
{
    static FileDialog::OpenHook hook;
    return hook;
}

} // namespace

QString FileDialog::getSaveFileName(QWidget* parent, const QString& proposedPath)
{
    if (saveHook())
        return saveHook()(proposedPath);
    return QFileDialog::getSaveFileName(parent, u"保存文件"_qs, proposedPath, QString(), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QStringList FileDialog::getOpenFileNames(QWidget* parent, bool multiple,
                                         const QStringList& nameFilters)
{
    if (openHook())
        return openHook()(multiple, nameFilters);
    const QString filter = nameFilters.join(u";;"_qs);
    if (multiple)
        return QFileDialog::getOpenFileNames(parent, u"选择文件"_qs, QString(), filter);
    const QString file = QFileDialog::getOpenFileName(parent, u"选择文件"_qs, QString(), filter);
    return file.isEmpty() ? QStringList() : QStringList{file};
}

void FileDialog::setSaveHook(SaveHook hook)
{
    saveHook() = std::move(hook);
}

void FileDialog::setOpenHook(OpenHook hook)
{
    openHook() = std::move(hook);
}
