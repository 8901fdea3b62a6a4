// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The delegate's part in the kit's services: the welcome window, the single running copy,
// the interface language with its relaunch, opening at login and the preferences put aside.
#include "app/app_delegate.h"

#include "app/boas_vindas_do_app.h"
#include "app/controle_remoto.h"
#include "app/textos_dos_servicos.h"
#include "kit/abrir_ao_iniciar.h"
#include "kit/boas_vindas.h"
#include "kit/executavel.h"
#include "kit/um_so_aberto.h"
#include "plataforma/plataforma.h"
#include "prefs/diario.h"

#include <QCoreApplication>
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
    mostrarBoasVindas = [this] { BoasVindasDoApp::mostrar(pacote_, plataforma_.appDaFrente()); };
    fecharCopiasAntigas = [this] { fecharOutrasCopias(); };
    confirmarTrocaDeIdioma = [this] { return perguntarTrocaDeIdioma(); };
    reabrir = [this](const QStringList& argumentos) {
        if (reabertura_.emCurso()) return;
        antesDeReabrir();
        QString erro;
        if (!reabertura_.iniciar(argumentos, [this](const QString& motivo) { falhouAoReabrir(motivo); }, erro)) {
            falhouAoReabrir(erro);
        }
    };
}

void AppDelegate::fecharOutrasCopias() {
    if (heranca) {
        // Only the copy that asked: the one serving the remote control, or, where none serves,
        // a process of this very program. A relaunch line run again later names nobody, and
        // carries no timer over either.
        const std::optional<CopiaQueResponde>& copia = copiaQueRespondiaAoAbrir();
        const bool pediu = copia ? copia->pid == heranca->substituir : UmSoAberto::mesmoExecutavel(heranca->substituir);
        if (!pediu || !UmSoAberto::substituir(heranca->substituir)) {
            qCWarning(diario, "a cópia %d que pediu para reabrir não está aberta: nada é retomado",
                      heranca->substituir);
            heranca.reset();
        }
        return;
    }
    if (UmSoAberto::ehExecucaoDeTeste(UmSoAberto::nomesDoAmbiente())) return;
    // The copy serving the remote control is found whatever its file is called; a second
    // start of this same program never gets this far (it asked that copy to reopen).
    const std::optional<CopiaQueResponde>& copia = copiaQueRespondiaAoAbrir();
    UmSoAberto::fecharCopiasAntigas(copia ? std::vector<int>{copia->pid} : std::vector<int>{});
}

void AppDelegate::concluirAbertura() {
    if (heranca && heranca->cronometro) cronometro_.retomar(*heranca->cronometro);
    heranca.reset();
    if (preferenciasPostasDeLado) {
        avisar(QStringLiteral("Tarvelo"),
               texto(pacote_, TextosDosServicos::preferenciasIlegiveis).replace(QLatin1String("%@"), *preferenciasPostasDeLado));
        preferenciasPostasDeLado.reset();
    }
}

bool AppDelegate::apresentando() const {
    return estado_.ligado || modoDesenho_.janela() != nullptr || teclas_.ligado() || cronometro_.cronometro.ativo;
}

QStringList AppDelegate::argumentosDeReabertura() const {
    Heranca h;
    h.substituir = int(QCoreApplication::applicationPid());
    if (cronometro_.cronometro.ativo) h.cronometro = cronometro_.cronometro;
    return h.argumentos();
}

void AppDelegate::falhouAoReabrir(const QString& motivo) {
    qCCritical(diario, "reabrir: %s", qUtf8Printable(motivo));
    depoisDeFalharAoReabrir();
    avisar(QStringLiteral("Tarvelo"), texto(pacote_, TextosDosServicos::reabrirFalhou));
}

void AppDelegate::trocarIdioma(Idioma escolhido) {
    if (escolhido == Idioma::atual(defaults_)) return;
    if (apresentando() && !confirmarTrocaDeIdioma()) return;
    escolhido.gravar(defaults_);
    reabrir(argumentosDeReabertura());
}

bool AppDelegate::perguntarTrocaDeIdioma() {
    const std::optional<AppAtiva> antes = plataforma_.appDaFrente().frente();
    QMessageBox alerta;
    alerta.setWindowTitle(QStringLiteral("Tarvelo"));
    alerta.setWindowFlag(Qt::WindowStaysOnTopHint);
    alerta.setIcon(QMessageBox::Question);
    alerta.setText(texto(pacote_, TextosDosServicos::trocaMensagem));
    // What goes away, and what carries on.
    QStringList linhas;
    if (estado_.ligado) linhas << texto(pacote_, TextosDosServicos::trocaInformacao);
    if (modoDesenho_.janela() != nullptr) linhas << texto(pacote_, TextosDosServicos::trocaDesenho);
    if (teclas_.ligado()) linhas << texto(pacote_, TextosDosServicos::trocaTeclas);
    if (cronometro_.cronometro.ativo) linhas << texto(pacote_, TextosDosServicos::trocaCronometro);
    alerta.setInformativeText(linhas.join(u' '));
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
        // How a later start tells this program from another build or copy.
        {QStringLiteral("executavel"), QJsonObject{
                                           {QStringLiteral("caminho"), executavelDoApp()},
                                           {QStringLiteral("identidade"), identidadeDoExecutavel()},
                                       }},
    };
}

}  // namespace tarvelo
