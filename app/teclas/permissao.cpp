// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/teclas/permissao.h"


#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <optional>

namespace tarvelo::Permissao {

namespace {

// Runs the permission dialogs and the wait that follows them. A request passes from a modal
// question to the system's own request and then to a repeating timer that polls the probe. The
// flag below is shared by both entry points: a modal alert keeps the event loop running, so a
// second call can arrive while one is open, and it is dropped. The timer pointer empties itself
// once the timer is deleted.
bool aberto = false;
QPointer<QTimer> relogio;

QString texto(const Servicos& s, std::string_view chave) {
    // Without a package the key itself is shown, which is already the Portuguese text.
    const std::string t = s.pacote != nullptr ? s.pacote->traduzir(chave) : std::string(chave);
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

bool perguntarComAlerta(const QString& mensagem, const QString& aceitar, const QString& recusar) {
    QMessageBox alerta;
    alerta.setIcon(QMessageBox::Information);
    alerta.setText(mensagem);
    QPushButton* sim = alerta.addButton(aceitar, QMessageBox::AcceptRole);
    alerta.addButton(recusar, QMessageBox::RejectRole);
    alerta.setDefaultButton(sim);
    alerta.setWindowFlag(Qt::WindowStaysOnTopHint);
    alerta.exec();
    // Only the accept button gives true, so leaving the box with Escape counts as a refusal.
    return alerta.clickedButton() == sim;
}

void informarComAlerta(const QString& mensagem) {
    QMessageBox alerta;
    alerta.setIcon(QMessageBox::Warning);
    alerta.setText(mensagem);
    alerta.setStandardButtons(QMessageBox::Ok);
    alerta.setWindowFlag(Qt::WindowStaysOnTopHint);
    alerta.exec();
}

// The alert pattern shared by both dialogs: one at a time, the focus given back on a refusal.
// Answers whether the user accepted.
bool perguntar(const Servicos& s, std::string_view mensagem, std::string_view aceitar) {
    aberto = true;
    // Read before the alert opens, because the alert itself takes the focus.
    std::optional<AppAtiva> frente;
    if (s.appDaFrente != nullptr) frente = s.appDaFrente->frente();
    const auto pergunta = s.perguntar ? s.perguntar : perguntarComAlerta;
    const bool aceitou = pergunta(texto(s, mensagem), texto(s, aceitar), texto(s, "Agora não"));
    // On acceptance the focus stays put, so that whatever the request or the relaunch opens can
    // keep it.
    if (!aceitou && frente && !ehEstaAplicacao(*frente) && s.appDaFrente != nullptr) s.appDaFrente->ativar(*frente);
    aberto = false;
    return aceitou;
}

}  // namespace

bool avisoAberto() { return aberto; }

// A finished timer is still returned, stopped, until the event loop deletes it; after that the
// result is null.
const QTimer* espera() { return relogio.data(); }

void pedir(const Servicos& servicos, std::function<void()> aoLiberar) {
    if (aberto) return;
    if (!perguntar(servicos, "Para mostrar as teclas, o Tarvelo precisa da permissão de Monitoramento de Entrada.",
                   "Abrir Ajustes"))
        return;
    servicos.pedirAoSistema();
    // A new request replaces the wait in progress, so two timers never both call back.
    if (relogio) {
        relogio->stop();
        relogio->deleteLater();
    }
    relogio = new QTimer(QCoreApplication::instance());
    relogio->setInterval(periodoDaEspera);
    // The probe and callback are stored in the lambda, so `servicos` need not outlive this call.
    // The probe runs before the tick limit is tested: a grant seen on tick 120, two minutes in,
    // still counts.
    QObject::connect(relogio, &QTimer::timeout, relogio,
                     [temPermissao = servicos.temPermissao, aoLiberar = std::move(aoLiberar), tiques = 0,
                      esta = relogio.data()]() mutable {
                         ++tiques;
                         if (temPermissao()) {
                             esta->stop();
                             esta->deleteLater();
                             aoLiberar();
                         } else if (tiques >= maximoDeTiques) {
                             esta->stop();
                             esta->deleteLater();
                         }
                     });
    relogio->start();
}

void pedirReabrir(const Servicos& servicos, std::function<void()> reabrir) {
    if (aberto) return;
    const Escuta::Falta falta = servicos.falta();
    if (falta != Escuta::Falta::permissao) {
        QString mensagem = texto(servicos, "O Tarvelo não consegue ler o teclado deste servidor X.");
        // Other causes keep the general message above.
        if (falta == Escuta::Falta::xinput2 || falta == Escuta::Falta::xkb) {
            mensagem = texto(servicos, "O Tarvelo não consegue ler o teclado: falta ao servidor X a extensão %@.")
                           .replace(QLatin1String("%@"), falta == Escuta::Falta::xinput2 ? QStringLiteral("XInput 2")
                                                                                        : QStringLiteral("XKB"));
        }
        // Set by hand here, since this alert does not pass through `perguntar`.
        aberto = true;
        (servicos.informar ? servicos.informar : informarComAlerta)(mensagem);
        aberto = false;
        return;
    }
    if (!perguntar(servicos, "Falta só reabrir o Tarvelo.", "Reabrir")) return;
    // The default is an empty function, and calling one would throw.
    if (reabrir) reabrir();
}

}  // namespace tarvelo::Permissao
