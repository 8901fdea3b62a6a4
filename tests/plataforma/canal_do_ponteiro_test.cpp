// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/kwin/canal_do_ponteiro.h"

#include <dbus/dbus.h>
#include <gtest/gtest.h>

#include <memory>

namespace tarvelo::kwin {
namespace {

struct Soltar {
    void operator()(DBusMessage* m) const { dbus_message_unref(m); }
};
using Mensagem = std::unique_ptr<DBusMessage, Soltar>;

Mensagem chamada(const char* caminho = CanalDoPonteiro::caminho, const char* interface = CanalDoPonteiro::interface,
                 const char* metodo = CanalDoPonteiro::metodo) {
    return Mensagem(dbus_message_new_method_call(":1.7", caminho, interface, metodo));
}

void comTexto(DBusMessage* m, const char* texto) {
    dbus_message_append_args(m, DBUS_TYPE_STRING, &texto, DBUS_TYPE_INVALID);
}

TEST(RelatoDe, TakesTheSenderAndTextOfOurOneStringCall) {
    Mensagem m = chamada();
    comTexto(m.get(), "mexeu 10 20");
    dbus_message_set_sender(m.get(), ":1.42");
    const std::optional<Relato> relato = relatoDe(m.get());
    ASSERT_TRUE(relato);
    EXPECT_EQ(relato->remetente, ":1.42");
    EXPECT_EQ(relato->texto, "mexeu 10 20");
}

// Anything else on the connection is no report, whatever it carries.
TEST(RelatoDe, RefusesOtherCallsSignaturesAndKinds) {
    const auto assinado = [](Mensagem m) {
        dbus_message_set_sender(m.get(), ":1.42");
        return m;
    };
    const auto comUmTexto = [&](Mensagem m) {
        comTexto(m.get(), "mexeu 10 20");
        return assinado(std::move(m));
    };
    struct Caso {
        const char* nome;
        Mensagem mensagem;
    };
    Caso casos[] = {
        {"other path", comUmTexto(chamada("/tarvelo/outro"))},
        {"other interface", comUmTexto(chamada(CanalDoPonteiro::caminho, "org.tarvelo.Outra"))},
        {"other method", comUmTexto(chamada(CanalDoPonteiro::caminho, CanalDoPonteiro::interface, "Relatar2"))},
        {"no argument", assinado(chamada())},
        {"no sender", [&] {
             Mensagem m = chamada();
             comTexto(m.get(), "mexeu 10 20");
             return m;
         }()},
        {"an integer", [&] {
             Mensagem m = chamada();
             const dbus_int32_t n = 7;
             dbus_message_append_args(m.get(), DBUS_TYPE_INT32, &n, DBUS_TYPE_INVALID);
             return assinado(std::move(m));
         }()},
        {"two strings", [&] {
             Mensagem m = chamada();
             comTexto(m.get(), "mexeu 10 20");
             comTexto(m.get(), "mexeu 30 40");
             return assinado(std::move(m));
         }()},
        {"a signal of the same name", [&] {
             Mensagem m(dbus_message_new_signal(CanalDoPonteiro::caminho, CanalDoPonteiro::interface,
                                                CanalDoPonteiro::metodo));
             comTexto(m.get(), "mexeu 10 20");
             return assinado(std::move(m));
         }()},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_TRUE(caso.mensagem);
        EXPECT_FALSE(relatoDe(caso.mensagem.get()));
    }
}

}  // namespace
}  // namespace tarvelo::kwin
