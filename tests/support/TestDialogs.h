#pragma once

#include "windows/common/ClientDialogs.h"

#include <QMessageBox>
#include <optional>

// The client's dialogs in a test: each kind answered by the test's function when it has set one,
// and shown on the screen as the client shows it otherwise.
class TestDialogs final : public ClientDialogs
{
public:
    // The client's message boxes and the pages' dialogs other than prompts, with the title they
    // would have.
    std::function<QMessageBox::StandardButton(const QString& title, const QString& text,
                                              QMessageBox::StandardButtons buttons)>
        boxes;
    // A page's prompt: the text typed, or nothing for Cancel.
    std::function<std::optional<QString>(const QString& text, const QString& value)> prompts;
    // Where to save, from the whole path the dialog would propose.
    std::function<QString(const QString& proposedPath)> save;
    std::function<QStringList(bool multiple, const QStringList& nameFilters)> open;
    // Sets the printer up (a PDF file, say) and answers whether to print, in place of the
    // preview.
    std::function<bool(QPrinter& printer)> print;

    // Every kind shown on the screen again.
    void reset();

    void askOkCancel(QWidget* parent, const QString& text,
                     std::function<void(bool ok)> answered) override;
    void tell(QWidget* parent, const QString& text) override;
    PageDialogAnswer askForPage(const PageDialogRequest& request) override;
    QString chooseFileToSave(BrowserPage* page, const QString& proposedPath) override;
    QStringList chooseFilesToOpen(BrowserPage* page, const QString& folder, bool multiple,
                                  const QStringList& nameFilters) override;
    SignInAnswer signIn(const SignInRequest& request) override;
    QDialog* openPrintPreview(QWidget* parent, const std::shared_ptr<QPrinter>& printer,
                              const Paint& paint, const Done& done) override;
};
