#include "AuthenticateVorinServiceWidget.h"

#include "ui_AuthenticateVorinServiceWidget.h"

#include "PluginFunctors.h"
#include "ServiceAddressCheck.h"

AuthenticateVorinServiceWidget::AuthenticateVorinServiceWidget(const QString &url,
                                                               const QString &userName)
    : QWidget(nullptr, Qt::Tool)
    , m_ui(std::make_unique<Ui::AuthenticateVorinServiceWidget>())
{
    m_ui->setupUi(this);
    if (!url.isEmpty())
        m_ui->VorinServiceURLLineEdit->setText(url);
    if (!userName.isEmpty())
        m_ui->UsernameLineEdit->setText(userName);
    // An address longer than the field shows from its start, where the host name is.
    m_ui->VorinServiceURLLineEdit->setCursorPosition(0);
    setWindowTitle(translate("AuthenticateVorinServiceWidget", "windowTitle"));

    // Return in the address or user name field must not connect yet: only the password
    // field finishes the form.
    connect(m_ui->PasswordLineEdit, &QLineEdit::returnPressed, this,
            &AuthenticateVorinServiceWidget::requestConnection);
    connect(m_ui->connectButton, &QPushButton::clicked, this,
            &AuthenticateVorinServiceWidget::requestConnection);
}

AuthenticateVorinServiceWidget::~AuthenticateVorinServiceWidget() = default;

WebService::ConnectionInfo AuthenticateVorinServiceWidget::credentials() const
{
    return {serviceAddress().toStdString(), m_ui->UsernameLineEdit->text().toStdString(),
            m_ui->PasswordLineEdit->text().toStdString()};
}

// Addresses are often pasted with a blank or a line end around them.
QString AuthenticateVorinServiceWidget::serviceAddress() const
{
    return m_ui->VorinServiceURLLineEdit->text().trimmed();
}

void AuthenticateVorinServiceWidget::requestConnection()
{
    const auto verdict = ServiceAddressCheck::check(serviceAddress());
    if (verdict != ServiceAddressCheck::Accepted) {
        setError(ServiceAddressCheck::refusalText(verdict));
        return;
    }
    emit credsEnterend();
}

void AuthenticateVorinServiceWidget::setError(const QString &text)
{
    m_ui->optionalError->setStyleSheet(QStringLiteral("QLabel { color : red; }"));
    m_ui->optionalError->setText(text);
}
