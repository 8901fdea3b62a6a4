// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSocketNotifier>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

struct DBusConnection;
struct DBusMessage;

namespace tarvelo::kwin {

// The KWin script's reports, on a session bus connection of our own read on the main thread.
// QtDBus reads its connections on a thread of its own and hands every message over to ours:
// for a report per display frame that handoff cost more than everything else we do with it.
class CanalDoPonteiro {
public:
    // `remetente` is the unique bus name that sent the report, unchecked: the caller decides.
    using AoRelatar = std::function<void(std::string_view remetente, std::string_view texto)>;

    explicit CanalDoPonteiro(AoRelatar aoRelatar);
    ~CanalDoPonteiro();
    CanalDoPonteiro(const CanalDoPonteiro&) = delete;
    CanalDoPonteiro& operator=(const CanalDoPonteiro&) = delete;

    // Connects to the session bus: false (logged) when it cannot.
    bool abrir();
    bool aberto() const { return conexao_ != nullptr; }
    // Where the script must send its reports; empty until abrir() succeeds.
    QString nomeUnico() const { return nomeUnico_; }

    static constexpr const char* caminho = "/tarvelo/ponteiro";
    static constexpr const char* interface = "org.tarvelo.Ponteiro";
    static constexpr const char* metodo = "Relatar";

private:
    void ler();
    void atender(DBusMessage* mensagem);
    void fechar();

    AoRelatar aoRelatar_;
    DBusConnection* conexao_ = nullptr;
    QString nomeUnico_;
    std::unique_ptr<QSocketNotifier> leitor_;
    // Only while a reply could not be written at once.
    std::unique_ptr<QSocketNotifier> escritor_;
};

struct Relato {
    std::string_view remetente;
    std::string_view texto;
};

// A report when `mensagem` is a call of Relatar with one string on our path and interface,
// from a sender with a name; the views live as long as the message.
std::optional<Relato> relatoDe(DBusMessage* mensagem);

}  // namespace tarvelo::kwin
