// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/kwin/canal_do_ponteiro.h"

#include "prefs/diario.h"

#include <dbus/dbus.h>

namespace tarvelo::kwin {

// Receives calls on a private libdbus connection and hands the sender and text of each valid
// report to the callback given at construction. abrir() connects and ties the socket to two Qt
// notifiers; both lead to ler(), which moves the bytes, drains the queue through atender() and
// decides whether the write notifier stays on. relatoDe() is the filter atender() relies on: its
// views point into the message, so they must be used before ler() drops it.
std::optional<Relato> relatoDe(DBusMessage* mensagem) {
    if (dbus_message_get_type(mensagem) != DBUS_MESSAGE_TYPE_METHOD_CALL ||
        !dbus_message_has_path(mensagem, CanalDoPonteiro::caminho) ||
        !dbus_message_has_interface(mensagem, CanalDoPonteiro::interface) ||
        !dbus_message_has_member(mensagem, CanalDoPonteiro::metodo) || !dbus_message_has_signature(mensagem, "s")) {
        return std::nullopt;
    }
    const char* remetente = dbus_message_get_sender(mensagem);
    if (remetente == nullptr) return std::nullopt;
    DBusMessageIter argumentos;
    if (!dbus_message_iter_init(mensagem, &argumentos)) return std::nullopt;
    const char* texto = nullptr;
    dbus_message_iter_get_basic(&argumentos, &texto);
    if (texto == nullptr) return std::nullopt;
    return Relato{remetente, texto};
}

CanalDoPonteiro::CanalDoPonteiro(AoRelatar aoRelatar) : aoRelatar_(std::move(aoRelatar)) {}

CanalDoPonteiro::~CanalDoPonteiro() { fechar(); }

bool CanalDoPonteiro::abrir() {
    if (conexao_ != nullptr) return true;
    DBusError erro;
    dbus_error_init(&erro);
    // A private connection is shared with no other libdbus user in the process, so closing it is
    // our job: see fechar().
    conexao_ = dbus_bus_get_private(DBUS_BUS_SESSION, &erro);
    if (conexao_ == nullptr) {
        qCWarning(diario, "kwin: sem conexão própria ao barramento de sessão: %s", erro.message);
        dbus_error_free(&erro);
        return false;
    }
    // libdbus's default would end the whole program with the bus.
    dbus_connection_set_exit_on_disconnect(conexao_, FALSE);
    int fd = -1;
    if (!dbus_connection_get_unix_fd(conexao_, &fd)) {
        qCWarning(diario, "kwin: a conexão própria ao barramento não é um soquete");
        fechar();
        return false;
    }
    nomeUnico_ = QString::fromLatin1(dbus_bus_get_unique_name(conexao_));
    leitor_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(leitor_.get(), &QSocketNotifier::activated, [this] { ler(); });
    escritor_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    // A socket is writable nearly all the time, so this notifier left on would wake the event loop
    // without end.
    escritor_->setEnabled(false);
    QObject::connect(escritor_.get(), &QSocketNotifier::activated, [this] { ler(); });
    // What came in with the bus's greeting is read now: the socket will not say so again.
    ler();
    // ler() turns the reader off when the bus has already hung up, and that counts as a failure to
    // open.
    return leitor_->isEnabled();
}

void CanalDoPonteiro::ler() {
    // A timeout of 0 does only the reading and writing possible at once, so the main thread never
    // waits here.
    dbus_connection_read_write(conexao_, 0);
    while (DBusMessage* mensagem = dbus_connection_pop_message(conexao_)) {
        atender(mensagem);
        dbus_message_unref(mensagem);
    }
    if (!dbus_connection_get_is_connected(conexao_)) {
        qCWarning(diario, "kwin: o barramento de sessão fechou a conexão própria");
        // Closed with this object: a notifier may not go inside its own signal.
        leitor_->setEnabled(false);
        escritor_->setEnabled(false);
        return;
    }
    escritor_->setEnabled(dbus_connection_has_messages_to_send(conexao_));
}

void CanalDoPonteiro::atender(DBusMessage* mensagem) {
    // Signals, such as the bus's own NameAcquired, and replies end here: they expect no answer.
    if (dbus_message_get_type(mensagem) != DBUS_MESSAGE_TYPE_METHOD_CALL) return;
    const std::optional<Relato> relato = relatoDe(mensagem);
    if (relato) aoRelatar_(relato->remetente, relato->texto);
    if (dbus_message_get_no_reply(mensagem)) return;
    // Every call gets its answer, so that no caller waits out its timeout on us.
    DBusMessage* resposta = relato ? dbus_message_new_method_return(mensagem)
                                   : dbus_message_new_error(mensagem, DBUS_ERROR_UNKNOWN_METHOD, nullptr);
    if (resposta == nullptr) return;
    // Sending takes a reference of its own, so ours is dropped right after.
    dbus_connection_send(conexao_, resposta, nullptr);
    dbus_message_unref(resposta);
}

void CanalDoPonteiro::fechar() {
    // The notifiers go before the connection, so that neither watches a descriptor already closed.
    escritor_.reset();
    leitor_.reset();
    if (conexao_ == nullptr) return;
    // libdbus requires a private connection to be closed before its last reference goes.
    dbus_connection_close(conexao_);
    dbus_connection_unref(conexao_);
    conexao_ = nullptr;
}

}  // namespace tarvelo::kwin
