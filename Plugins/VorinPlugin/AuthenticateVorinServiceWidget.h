#pragma once

#include "ConnectionInfo.h"

#include <QWidget>

#include <memory>

namespace Ui {
class AuthenticateVorinServiceWidget;
}

// The login page of the connection dialog: service address, user name and password.
// Asks the dialog to connect through credsEnterend() and hands over what was typed.
class AuthenticateVorinServiceWidget final : public QWidget
{
    Q_OBJECT

public:
    // Empty values keep the form's defaults.
    AuthenticateVorinServiceWidget(const QString &url, const QString &userName);
    ~AuthenticateVorinServiceWidget() override;

    // The typed texts, the address without the blanks around it, which is the address that
    // the form checks before it asks to connect.
    WebService::ConnectionInfo credentials() const;

signals:
    void credsEnterend();

public slots:
    void setError(const QString &text);

private:
    QString serviceAddress() const;
    // Asks to connect only with an address the plug-in can call; any other is refused here,
    // with the reason, before anything is sent.
    void requestConnection();

    const std::unique_ptr<Ui::AuthenticateVorinServiceWidget> m_ui;
};
