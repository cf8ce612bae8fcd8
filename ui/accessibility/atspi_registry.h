// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QDBusConnection;
class QObject;

namespace tamrelo::ui {

// What the program and the AT-SPI registry tell each other once Qt's bridge
// serves the accessibility bus: which events the readers listen to, and every
// key the pupil presses, which a reader may take for itself (Orca's commands).
// Qt's bridge (6.4 to 6.8.2) does both on the window's own thread and trusts
// the answers:
//  - each EventListenerRegistered or EventListenerDeregistered signal makes it
//    ask the registry for the whole list of listeners, blocking, for up to
//    25 s, so that a client registering thousands of listeners (or a registry
//    that does not answer) stops the window for seconds to minutes;
//  - it reads the registry's answer to a key (NotifyListenersSync) without
//    looking whether it holds anything: an empty reply ends the program at the
//    next key (SIGSEGV in QSpiApplicationAdaptor::notifyKeyboardListenerCallback).
// From then on the program does both: the signals are coalesced into one
// question at a time, asked without blocking and bounded to 1 s, and Qt's
// bridge is told again only when a kind of event appears that no reader
// listened to before (Qt only ever adds kinds); a key waits for the
// registry's answer at most 100 ms (Qt's own bound), and only while the
// registry answers at all; anything but a reply holding one boolean lets the
// key through. Qt's bridge keeps everything else (window activation, the events
// it sends). `qtBridge` is the object Qt serves the accessible objects with
// (its AtSpiAdaptor), `bus` its connection to the accessibility bus; the link
// lives as long as `owner`. If Qt's bridge is not what this expects (its slots
// renamed), the link says so in the tamrelo.platform log and leaves Qt's own
// tracking in place, still forwarding keys itself. Called again for the same
// owner with another connection (the accessibility bus restarted), the link
// moves there.
// Can go when Qt's bridge asks the registry without blocking and checks its
// replies (not in 6.8.2).
void linkToRegistry(QObject *qtBridge, const QDBusConnection &bus, QObject *owner);

} // namespace tamrelo::ui
