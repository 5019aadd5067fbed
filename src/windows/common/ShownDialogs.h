/*
 * Declares the on-screen implementation of ClientDialogs. The class is final and holds no state of
 * its own, so the one object from instance() can be handed to every caller that wants a
 * ClientDialogs.
 */
#pragma once

#include "windows/common/ClientDialogs.h"

// The client's dialogs on the screen: titled with the application title, in Chinese.
class ShownDialogs final : public ClientDialogs
{
public:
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

    // Returns a reference to one object created on first call; callers must not delete it.
    static ShownDialogs& instance();
};
