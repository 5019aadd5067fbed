#pragma once

#include <QByteArray>
#include <QUrlQuery>
#include <optional>

// Pages that try every way a page has of sending the browser somewhere, for the tests of the
// client's one decision on navigations. Served to anyone, on every address the stand-in listens
// on, at "/?hostile=<page>&to=<address>":
// - link: one link to the address filling the page; in a frame it tells its parent by
//   postMessage when it has been drawn ("drawn:<name>") and pressed ("pressed:<name>");
// - frames: that link in a frame of this origin (#same) and of the origin given as "other"
//   (#cross), a link targeting the frame named "named" (#targeted), a button whose click sets
//   that frame's source (#setter), and a link to another site (#sentinel); window.yfFrames
//   collects what the frames told;
// - refresh, framerefresh: a meta refresh to the address, of the page or of a frame in it;
// - timer: the page sets location.href to the address every 500 ms;
// - opener: a button (#open) opening a pop-up that sets opener.location every 500 ms.
namespace HostilePages {

// The page for the query; nothing when the query is not for one of them.
std::optional<QByteArray> page(const QUrlQuery& query);

} // namespace HostilePages
