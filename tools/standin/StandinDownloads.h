#pragma once

#include <QHttpServerResponse>
#include <QString>
#include <optional>

// Downloads that try the browser: attachments whose names are hard to take, and a page that
// starts many downloads with no click.
namespace StandinDownloads {

// How many frames of "/?ac=download_frames" each start a download.
constexpr int FrameCount = 50;
// How many frames "/?ac=download_churn" makes, each starting a download; it takes nine in ten
// away again, and its title becomes "churned" when the last of those has gone.
constexpr int ChurnFrameCount = 400;
// The name "/?ac=attachment&fun=emoji" proposes: "a", fifty grinning faces and ".txt".
QString emojiName();
// The name "/?ac=attachment&fun=override" proposes, its extension hidden behind a direction
// override.
QString overrideName();

// The answer to a request for one of these pages or attachments (for a logged-in session);
// none for any other query.
std::optional<QHttpServerResponse> answer(const QString& query);

} // namespace StandinDownloads
