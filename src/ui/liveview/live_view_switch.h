#pragma once
// The window's live view on or off. On, it listens on every IPv4 interface
// of the computer, since that is what a class's phones and laptops reach;
// off, the port is closed and every viewer's connection with it.
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

#include "liveview/live_server.h"

namespace movrant::ui {

class LiveViewSwitch final : public QObject {
    Q_OBJECT
public:
    // `source` and `recording` must outlive the switch.
    LiveViewSwitch(live::LiveSource& source, const live::RecordingLog& recording, QObject* parent = nullptr);
    ~LiveViewSwitch() override;

    // Listens on `port` (0: a free one). False, with the reason in
    // ErrorText(), when the port cannot be had; the view stays off then.
    bool TurnOn(quint16 port);
    void TurnOff();

    bool IsOn() const { return server_ != nullptr; }
    // The port listened on; 0 while off.
    quint16 Port() const;
    // What viewers type; empty while off.
    QStringList Addresses() const;
    int Viewers() const;
    QString ErrorText() const { return error_; }

signals:
    void switched(bool on);
    void viewerCountChanged(int viewers);

private:
    live::LiveSource& source_;
    const live::RecordingLog& recording_;
    std::unique_ptr<live::LiveServer> server_;
    QString error_;
};

}  // namespace movrant::ui
