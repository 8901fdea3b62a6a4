// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The delegate's part in the kit's services: the welcome window, the single running copy,
// the interface language and opening at login.
#include "app/app_delegate.h"

#include "app/boas_vindas_do_app.h"
#include "app/controle_remoto.h"
#include "app/textos_dos_servicos.h"
#include "kit/abrir_ao_iniciar.h"
#include "kit/boas_vindas.h"
#include "kit/um_so_aberto.h"
#include "plataforma/plataforma.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace tarvelo {

namespace {

QString texto(const Pacote& pacote, std::string_view chave) { return QString::fromStdString(pacote.traduzir(chave)); }

QString bruto(Idioma idioma) {
    const std::string_view v = idioma.rawValue();
    return QString::fromLatin1(v.data(), qsizetype(v.size()));
}

}  // namespace

void AppDelegate::prepararServicos() {
    fecharCopiasAntigas = [] { UmSoAberto::fecharCopiasAntigas(); };
    mostrarBoasVindas = [this] { BoasVindasDoApp::mostrar(pacote_, plataforma_.appDaFrente()); };
    confirmarTrocaDeIdioma = [this] { return perguntarTrocaDeIdioma(); };
    reabrir = [] { Idioma::reabrirApp(); };
}

void AppDelegate::trocarIdioma(Idioma escolhido) {
    if (escolhido == Idioma::atual(defaults_)) return;
    if (estado_.ligado && !confirmarTrocaDeIdioma()) return;
    escolhido.gravar(defaults_);
    reabrir();
}

bool AppDelegate::perguntarTrocaDeIdioma() {
    const std::optional<AppAtiva> antes = plataforma_.appDaFrente().frente();
    QMessageBox alerta;
    alerta.setWindowFlag(Qt::WindowStaysOnTopHint);
    alerta.setIcon(QMessageBox::Question);
    alerta.setText(texto(pacote_, TextosDosServicos::trocaMensagem));
    alerta.setInformativeText(texto(pacote_, TextosDosServicos::trocaInformacao));
    QPushButton* trocar = alerta.addButton(texto(pacote_, TextosDosServicos::trocaConfirmar), QMessageBox::AcceptRole);
    alerta.addButton(texto(pacote_, TextosDosServicos::trocaCancelar), QMessageBox::RejectRole);
    alerta.setDefaultButton(trocar);
    alerta.exec();
    const bool sim = alerta.clickedButton() == trocar;
    // A tray application has no window to fall back to: give the focus back to whoever had it.
    if (!sim && antes && !ehEstaAplicacao(*antes) && !plataforma_.appDaFrente().terminou(*antes)) {
        plataforma_.appDaFrente().ativar(*antes);
    }
    return sim;
}

void AppDelegate::registrarComandosDosServicos(ControleRemoto& controle) {
    // Sent by a second start of this same program before it exits: the welcome comes back
    // here instead of a second copy.
    controle.registrar(QStringLiteral("reabrir"), [this] {
        mostrarBoasVindas();
        return QJsonValue(QJsonObject{{QStringLiteral("reaberto"), true}});
    });
    // Like every command, these answer with the whole state they leave.
    controle.registrar(QStringLiteral("boasVindas"), [this] {
        mostrarBoasVindas();
        return QJsonValue(relatorio());
    });
    controle.registrar(QStringLiteral("idioma"), [this](const std::optional<QString>& argumento) {
        if (!argumento) return QJsonValue(relatorio());
        const std::optional<Idioma> escolhido = Idioma::deRawValue(argumento->toStdString());
        if (!escolhido) {
            return ControleRemoto::argumentoInvalido(
                QStringLiteral("unknown language %1: use automatico, portugues or ingles").arg(*argumento));
        }
        // After the reply: the switch may ask first, and ends this copy. Till then the
        // state says which language it is on its way to.
        if (*escolhido != Idioma::atual(defaults_)) idiomaPedido_ = *escolhido;
        QTimer::singleShot(0, this, [this, i = *escolhido] {
            trocarIdioma(i);
            idiomaPedido_.reset();
        });
        return QJsonValue(relatorio());
    });
    controle.registrar(QStringLiteral("abrirAoIniciar"), [this] {
        if (!AbrirAoIniciar::alternar()) return ControleRemoto::erro(QStringLiteral("could not change opening at login"));
        return QJsonValue(relatorio());
    });
}

QJsonObject AppDelegate::relatorioDosServicos() const {
    const QWidget* boasVindas = BoasVindas::aberta();
    QJsonObject idioma{
        {QStringLiteral("escolha"), bruto(Idioma::atual(defaults_))},
        // What the menu's texts read like in this copy.
        {QStringLiteral("sair"), texto(pacote_, TextosDosServicos::sairFrase)},
    };
    if (idiomaPedido_) idioma.insert(QStringLiteral("pedido"), bruto(*idiomaPedido_));
    return {
        {QStringLiteral("boasVindas"), QJsonObject{
                                           {QStringLiteral("vista"), defaults_.boolean("boasVindasVista")},
                                           {QStringLiteral("aberta"), boasVindas != nullptr},
                                           // The title it shows under, in this copy's language.
                                           {QStringLiteral("titulo"), texto(pacote_, BoasVindasDoApp::titulo)},
                                       }},
        {QStringLiteral("idioma"), idioma},
        {QStringLiteral("abrirAoIniciar"), AbrirAoIniciar::ligado()},
    };
}

}  // namespace tarvelo
