// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/mensagem_gnome.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

class QDBusMessage;

namespace tarvelo::gnome {

// Our GNOME Shell extension, seen from Tarvelo: it serves an object on the Shell's own bus
// connection and sends its reports to us alone. Only messages from the unique name that owns
// org.gnome.Shell count: any other peer on the bus can send a signal of that interface, but
// cannot send it as the Shell. What was asked (following the pointer, the combinations, the
// keyboard) is kept here and asked again when the extension comes back (the Shell disables
// extensions around a screen lock, or the user switches it off and on).
class ExtensaoGnome final : public QObject {
    Q_OBJECT

public:
    explicit ExtensaoGnome(QDBusConnection conexao = QDBusConnection::sessionBus());
    ~ExtensaoGnome() override;

    // Finds the Shell and asks our extension's version: true when it answers ours, and
    // from then on its reports are delivered.
    bool conectar();
    bool conectada() const { return !dono_.isEmpty(); }

    // Pointer reports on or off; false when the extension did not take it.
    bool seguir(bool ligado);
    // The whole keyboard for us (as Tecla messages) or back to the desktop; false when the
    // extension did not take it.
    bool teclado(bool ligado);
    // Where the Shell says the pointer is, in stage coordinates; none without an answer.
    std::optional<std::pair<int, int>> posicao();

    // A call whose answer nothing waits for (the highlight's moves).
    void enviar(const QString& metodo, const QList<QVariant>& argumentos);

    enum class Registro { feito, ocupado, semExtensao };
    Registro registrar(std::uint32_t numero, const QString& acelerador);
    void desregistrar(std::uint32_t numero);

    std::function<void(const Mensagem&)> aoReceber = [](const Mensagem&) {};
    // The extension came back and has been asked again for the pointer and the hotkeys;
    // what it showed (the icon) must be given again.
    std::function<void()> aoReligar = [] {};

private slots:
    void sinal(const QDBusMessage& mensagem);
    void religada(const QDBusMessage& mensagem);

private:
    QDBusMessage chamar(const QString& metodo, const QList<QVariant>& argumentos) const;
    void assinar(const QString& membro, const char* slot);

    QDBusConnection conexao_;
    // The unique name of the Shell we talk to; empty until conectar() found our extension.
    QString dono_;
    bool seguindo_ = false;
    bool comTeclado_ = false;
    std::map<std::uint32_t, QString> aceleradores_;
};

}  // namespace tarvelo::gnome
