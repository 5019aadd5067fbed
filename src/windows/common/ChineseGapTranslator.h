#pragma once

#include <QTranslator>

// The few texts of Qt's dialogs that Qt's own Chinese catalogue leaves in English (it still
// knows them under the names they had in Qt 5). Installed before Qt's catalogues, so that
// those win wherever they have a text.
class ChineseGapTranslator : public QTranslator
{
    Q_OBJECT

public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
};
