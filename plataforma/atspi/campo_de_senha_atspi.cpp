// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// GLib's headers come before Qt's, whose keyword macros they would trip over.
#include <atspi/atspi.h>

#include "plataforma/atspi/campo_de_senha_atspi.h"

#include "prefs/diario.h"

#include <QAbstractEventDispatcher>
#include <QFileInfo>
#include <QtGlobal>

#include <cstring>
#include <optional>
#include <utility>

namespace tarvelo::atspi {

namespace {

constexpr const char* eventoDeFoco = "object:state-changed:focused";
constexpr qint64 intervaloDeConferencia = 500;  // ms

// libatspi finds the accessibility bus through the session bus. Without one, libdbus would
// start a bus of its own for the display: no bus means no accessibility here.
bool haBarramento() {
    if (!qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS") || !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists();
}

// libatspi delivers its events through GLib's main context, which Qt's loop runs only
// when Qt was built with GLib and QT_NO_GLIB is not set.
bool lacoDoGlib() {
    const QAbstractEventDispatcher* despachante = QAbstractEventDispatcher::instance();
    return despachante != nullptr && despachante->inherits("QEventDispatcherGlib");
}

// Once per process when it works or can never work here (libatspi cannot be set up twice).
// A missing bus is looked for again at every call, which costs a look at the environment and
// one file: a session may start its bus after us.
bool iniciar() {
    static std::optional<bool> pronto;
    static bool avisouSemBarramento = false;
    if (pronto) return *pronto;
    if (!haBarramento()) {
        if (!std::exchange(avisouSemBarramento, true)) {
            qCWarning(diario, "sem barramento de acessibilidade: campos de senha só são reconhecidos quando "
                              "prendem o teclado");
        }
        return false;
    }
    if (!lacoDoGlib()) {
        qCWarning(diario, "laço de eventos sem GLib: campos de senha só são reconhecidos quando prendem o teclado");
        pronto = false;
        return false;
    }
    // A hung application must not freeze the balloon for long.
    atspi_set_timeout(400, 2000);
    if (atspi_init() > 1) {
        qCWarning(diario, "acessibilidade indisponível: campos de senha só são reconhecidos quando prendem o "
                          "teclado");
        pronto = false;
        return false;
    }
    if (avisouSemBarramento) qCInfo(diario, "barramento de acessibilidade encontrado");
    pronto = true;
    return true;
}

bool ehSenha(AtspiAccessible* fonte) {
    GError* erro = nullptr;
    const AtspiRole papel = atspi_accessible_get_role(fonte, &erro);
    if (erro != nullptr) {
        g_error_free(erro);
        return false;
    }
    return papel == ATSPI_ROLE_PASSWORD_TEXT;
}

bool temFoco(AtspiAccessible* fonte) {
    // Asked afresh: a cached state would outlive the application.
    atspi_accessible_clear_cache(fonte);
    AtspiStateSet* estados = atspi_accessible_get_state_set(fonte);
    if (estados == nullptr) return false;
    const bool foco = atspi_state_set_contains(estados, ATSPI_STATE_FOCUSED) != 0;
    g_object_unref(estados);
    return foco;
}

}  // namespace

CampoDeSenhaAtspi::CampoDeSenhaAtspi() = default;

CampoDeSenhaAtspi::~CampoDeSenhaAtspi() { parar(); }

void CampoDeSenhaAtspi::vigiar() {
    if (ouvinte_ != nullptr || !iniciar()) return;
    ouvinte_ = atspi_event_listener_new(&CampoDeSenhaAtspi::aoEvento, this, nullptr);
    GError* erro = nullptr;
    if (atspi_event_listener_register(ouvinte_, eventoDeFoco, &erro) == 0) {
        // Tried again at every vigiar(): said once.
        if (!std::exchange(avisouFalha_, true))
            qCWarning(diario, "acessibilidade indisponível: %s", erro != nullptr ? erro->message : "?");
        if (erro != nullptr) g_error_free(erro);
        g_object_unref(ouvinte_);
        ouvinte_ = nullptr;
        return;
    }
    procurarFocoAtual();
}

void CampoDeSenhaAtspi::parar() {
    if (ouvinte_ != nullptr) {
        atspi_event_listener_deregister(ouvinte_, eventoDeFoco, nullptr);
        g_object_unref(ouvinte_);
        ouvinte_ = nullptr;
    }
    lembrar(nullptr);
}

bool CampoDeSenhaAtspi::senhaEmFoco() {
    if (senha_ == nullptr) return false;
    if (conferido_.isValid() && conferido_.elapsed() < intervaloDeConferencia) return true;
    conferido_.start();
    // The reply may bring focus events with it, which can change senha_ meanwhile.
    AtspiAccessible* campo = static_cast<AtspiAccessible*>(g_object_ref(senha_));
    if (!temFoco(campo) && senha_ == campo) lembrar(nullptr);
    g_object_unref(campo);
    return senha_ != nullptr;
}

void CampoDeSenhaAtspi::aoEvento(AtspiEvent* evento, void* dados) {
    auto* eu = static_cast<CampoDeSenhaAtspi*>(dados);
    if (eu->ouvinte_ != nullptr && evento->source != nullptr) eu->focou(evento->source, evento->detail1 != 0);
    g_boxed_free(ATSPI_TYPE_EVENT, evento);
}

void CampoDeSenhaAtspi::focou(AtspiAccessible* fonte, bool ganhou) {
    if (ganhou) {
        lembrar(ehSenha(fonte) ? fonte : nullptr);
    } else if (fonte == senha_) {
        lembrar(nullptr);
    }
}

void CampoDeSenhaAtspi::lembrar(AtspiAccessible* fonte) {
    if (fonte == senha_) return;
    if (fonte != nullptr) g_object_ref(fonte);
    if (senha_ != nullptr) g_object_unref(senha_);
    senha_ = fonte;
    conferido_.start();
}

// A field focused before we listened sends no event: look in the active window of each
// application for the focused widget.
void CampoDeSenhaAtspi::procurarFocoAtual() {
    AtspiAccessible* mesa = atspi_get_desktop(0);
    if (mesa == nullptr) return;
    AtspiStateSet* focado = atspi_state_set_new(nullptr);
    atspi_state_set_add(focado, ATSPI_STATE_FOCUSED);
    AtspiMatchRule* regra = atspi_match_rule_new(focado, ATSPI_Collection_MATCH_ALL, nullptr,
                                                 ATSPI_Collection_MATCH_ALL, nullptr, ATSPI_Collection_MATCH_ALL,
                                                 nullptr, ATSPI_Collection_MATCH_ALL, FALSE);
    const gint apps = atspi_accessible_get_child_count(mesa, nullptr);
    for (gint i = 0; i < apps && senha_ == nullptr; ++i) {
        AtspiAccessible* app = atspi_accessible_get_child_at_index(mesa, i, nullptr);
        if (app == nullptr) continue;
        const gint janelas = atspi_accessible_get_child_count(app, nullptr);
        for (gint j = 0; j < janelas && senha_ == nullptr; ++j) {
            AtspiAccessible* janela = atspi_accessible_get_child_at_index(app, j, nullptr);
            if (janela == nullptr) continue;
            AtspiStateSet* estados = atspi_accessible_get_state_set(janela);
            const bool ativa = estados != nullptr && atspi_state_set_contains(estados, ATSPI_STATE_ACTIVE);
            if (estados != nullptr) g_object_unref(estados);
            AtspiCollection* colecao = ativa ? atspi_accessible_get_collection_iface(janela) : nullptr;
            if (colecao != nullptr) {
                GArray* achados =
                    atspi_collection_get_matches(colecao, regra, ATSPI_Collection_SORT_ORDER_CANONICAL, 1, TRUE, nullptr);
                if (achados != nullptr) {
                    for (guint k = 0; k < achados->len; ++k) {
                        AtspiAccessible* a = g_array_index(achados, AtspiAccessible*, k);
                        if (senha_ == nullptr && ehSenha(a)) lembrar(a);
                        g_object_unref(a);
                    }
                    g_array_free(achados, TRUE);
                }
                g_object_unref(colecao);
            }
            g_object_unref(janela);
        }
        g_object_unref(app);
    }
    g_object_unref(regra);
    g_object_unref(focado);
    g_object_unref(mesa);
}

}  // namespace tarvelo::atspi
