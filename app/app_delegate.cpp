// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_delegate.h"

#include "app/ampliacao/recurso_ampliacao.h"
#include "app/aviso.h"
#include "app/controle_remoto.h"
#include "app/cronometro/recurso_cronometro.h"
#include "app/desenho/recurso_desenho.h"
#include "app/gnome/extensao_do_gnome.h"
#include "app/teclas/recurso_teclas.h"
#include "app/icone_barra.h"
#include "app/menu/processo_aberto.h"
#include "app/menu/recurso_menu.h"
#include "kit/posicao_na_barra.h"
#include "plataforma/coordenadas.h"
#include "plataforma/plataforma.h"
#include "prefs/diario.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QGuiApplication>
#include <QJsonArray>
#include <QScreen>

#include <algorithm>
#include <string_view>

namespace tarvelo {

namespace {

template <typename... F>
struct Visitante : F... {
    using F::operator()...;
};

QString texto(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

constexpr int msAtePrepararCamadas = 1000;

constexpr const char* avisoSemCompositor =
    "Nenhum compositor de janelas está rodando, por isso o disco e o holofote aparecem só em contorno. "
    "Inicie um (o picom, por exemplo) para vê-los translúcidos.";

// Told once, the first time the highlight shows where the desktop tells no program where the
// pointer is (wlroots desktops such as sway).
constexpr const char* avisoSemPonteiro =
    "Este desktop não diz a nenhum programa onde está o ponteiro, por isso o destaque não o acompanha aqui. "
    "Desenho, cronômetro e menu funcionam; ligue os atalhos do próprio desktop a tarvelo --alternar, "
    "tarvelo --desenhar e os outros comandos.";

}  // namespace

AppDelegate::AppDelegate(Armazem& defaults, Plataforma& plataforma, const Pacote& pacote, QObject* pai)
    : QObject(pai),
      prefs(Preferencias::load(defaults)),
      defaults_(defaults),
      plataforma_(plataforma),
      pacote_(pacote),
      camadas_(plataforma.niveis(), plataforma.compositor(), plataforma.sobreposicoes()),
      mouse_(plataforma.mouse()),
      modoDesenho_(plataforma, pacote),
      ampliacao_(plataforma),
      teclas_(plataforma, pacote),
      atualizacoes_(defaults, pacote),
      cronometro_(defaults, plataforma) {
    conectarCronometro();
    executor = [this](const Ordem& ordem) { executar(ordem); };
    agora = [] { return Instante{double(QDateTime::currentMSecsSinceEpoch()) / 1000}; };
    avisar = [this](const QString& titulo, const QString& mensagem) { mostrarAviso(item_.get(), titulo, mensagem); };
    camadas_.aoFicarSemCompositor = [this] {
        if (avisouSemCompositor_) return;
        avisouSemCompositor_ = true;
        avisar(QStringLiteral("Tarvelo"), texto(pacote_.traduzir(avisoSemCompositor)));
    };
    pedirMenu = [this] { agendarMenu(); };
    mostrarAjudaDaExtensaoGnome = [this] { ExtensaoDoGnome::mostrarAjuda(pacote_); };
    irmaoAberto = [] { return processoDoUsuarioAberto("pelunna"); };
    janelaDoIcone = []() -> std::optional<WId> {
        // Qt's XEmbed icon is a window of its own under this name; a StatusNotifierItem has none.
        for (const QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("QSystemTrayIconSys") && w->internalWinId() != 0)
                return w->internalWinId();
        }
        return std::nullopt;
    };
    desenhoNaTela = [this] { return modoDesenho_.janela() != nullptr; };
    // Nor while the zoom waits for its picture: the highlight hidden for it must stay so.
    mouse_.aoMexer = [this](Ponto p) {
        if (desenhoNaTela() || ampliacao_.abrindo()) return;
        receber(Mexeu{p.x, p.y});
    };
    mouse_.aoClicar = [this](Ponto p, Botao botao) {
        if (desenhoNaTela() || ampliacao_.abrindo()) return;
        receber(Clicou{p.x, p.y, botao});
    };
    modoDesenho_.prefs = [this] { return prefs; };
    modoDesenho_.guardar = [this](const std::function<void(Preferencias&)>& mudar) {
        mudar(prefs);
        prefs.save(defaults_);
    };
    // Hidden under the drawing, not switched off; before the canvas appears, so that
    // without a compositor its picture of the screen does not hold the highlight.
    modoDesenho_.aoPreparar = [this] {
        if (estado_.ligado) executor(Esconder{});
    };
    // The highlight hides by repainting itself clear, which a compositor shows a frame later.
    modoDesenho_.escondeuDevagar = [this] { return estado_.ligado; };
    modoDesenho_.aoSair = [this] {
        const Ponto p = cursor();
        receber(MudouAjuste{p.x, p.y});
        // A drawing made over the zoom gives the keyboard back to it.
        ampliacao_.retomar();
    };
    prepararServicos();
    ligarTeclas();
    ligarAmpliacao();
    prepararSuporte();
    modoDesenho_.porBaixo = [this](const QRect& tela) { return ampliacao_.imagemDe(tela); };
    auto desenho = std::make_unique<RecursoDesenho>(modoDesenho_);
    desenho->salvarSemDesenho = [this](const std::optional<QString>& caminho,
                                       std::function<void(const SalvarDesenho::Resultado&)> pronto) {
        return ampliacao_.salvar(caminho, std::move(pronto));
    };
    recursos_.push_back(std::move(desenho));
    recursos_.push_back(std::make_unique<RecursoAmpliacao>(ampliacao_));
    recursos_.push_back(std::make_unique<RecursoTeclas>(teclas_));
    recursos_.push_back(std::make_unique<RecursoCronometro>(cronometro_));
    recursos_.push_back(std::make_unique<RecursoMenu>(*this));
}

void AppDelegate::ligarTeclas() {
    teclas_.prefs = [this] { return prefs; };
    teclas_.guardarPosicao = [this](PosicaoBalao p) {
        prefs.posicaoTeclas = p;
        prefs.save(defaults_);
    };
    teclas_.aoFicarSemCamposDeSenha = [this] {
        avisar(QStringLiteral("Tarvelo"), texto(pacote_.traduzir(ControleTeclas::avisoSemCamposDeSenha)));
    };
    teclas_.pedirReabrir = [this] {
        Permissao::pedirReabrir(teclas_.servicosDePermissao(), [this] { reabrir(argumentosDeReabertura()); });
    };
}

void AppDelegate::ligarAmpliacao() {
    ampliacao_.prefs = [this] { return prefs; };
    ampliacao_.guardar = [this](const std::function<void(Preferencias&)>& mudar) {
        mudar(prefs);
        prefs.save(defaults_);
    };
    // The highlight must not be frozen into the still picture; it comes back above it.
    ampliacao_.aoPreparar = [this] {
        if (!estado_.ligado) return false;
        executor(Esconder{});
        return estado_.visivel;
    };
    ampliacao_.aoEntrar = [this] {
        const Ponto p = cursor();
        receber(MudouAjuste{p.x, p.y});
    };
    ampliacao_.aoSaindo = [this] {
        if (estado_.ligado) executor(Esconder{});
    };
    // What was drawn on the zoomed picture belongs to it: leaving the zoom ends both.
    ampliacao_.aoSair = [this] {
        modoDesenho_.sair();
        const Ponto p = cursor();
        receber(MudouAjuste{p.x, p.y});
    };
    ampliacao_.aoDesenhar = [this] { modoDesenho_.entrar(); };
    // One confirmation and one last file for both: --estado names what either saved.
    ampliacao_.salvamento = &modoDesenho_.salvarDesenho();
    ampliacao_.impedida = [this] { return modoDesenho_.janela() != nullptr; };
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::terminouDeAbrir() {
    ligarAtualizacoes();
    fecharCopiasAntigas();
    // Accepted, the move ends this copy as soon as the launch returns to the event loop: no
    // tray icon is worth showing for that instant.
    if (oferecerMover()) return;
    verificarQuedaAnterior();
    // No first placement of the icon: neither kind of Linux tray lets an application ask
    // for a place, so the position key would only clutter the preferences file.
    criarItem();
    if (plataforma_.extensaoGnomeEmFalta()) {
        avisar(texto(pacote_.traduzir(ExtensaoDoGnome::titulo)), texto(pacote_.traduzir(ExtensaoDoGnome::passos)));
    }
    registrarAtalhos();
    // The flag goes first: the welcome shows at most once even if we quit while it is open.
    if (!defaults_.boolean("boasVindasVista")) {
        defaults_.set("boasVindasVista", true);
        mostrarBoasVindas();
    }
    observarTelas();
    concluirAbertura();
    // Switching the highlight on then only shows its windows. Not in the launch itself:
    // the icon and the remote control come first.
    QTimer::singleShot(msAtePrepararCamadas, this, [this] { prepararCamadas(); });
}

void AppDelegate::criarItem() {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        qCWarning(diario, "sem bandeja do sistema: o ícone do tarvelo não aparece");
    }
    item_ = std::make_unique<QSystemTrayIcon>();
    // No context menu is set on purpose: the tray would then open it by itself, beside ours.
    connect(item_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason motivo) {
        switch (motivo) {
        case QSystemTrayIcon::Trigger:
        case QSystemTrayIcon::DoubleClick:
            clicou(Botao::esquerdo, QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier));
            break;
        case QSystemTrayIcon::Context:
            clicou(Botao::direito, false);
            break;
        default:
            break;
        }
    });
    if (IconeNoDesktop* barra = plataforma_.iconeNoDesktop()) {
        // The desktop's own place stands for the tray: one icon only, even where a tray runs too.
        barra->aoClicar = [this](Botao botao, bool controle) { clicouNoDesktop(botao, controle); };
        atualizarIcone();
        return;
    }
    atualizarIcone();
    item_->show();
    // Once the launch is through: the tray takes the icon in a moment anyway, and the remote
    // control need not wait for the panel to be read.
    QTimer::singleShot(0, this, [this] { medirQuandoNaBandeja(); });
}

namespace {

// How often and how long to look for the tray taking the icon in: it does within a few
// hundred milliseconds of a running tray.
constexpr int intervaloDeMedida = 250;
constexpr int tentativasDeMedida = 20;

}  // namespace

bool AppDelegate::medirBandeja() {
    if (!item_) return true;
    const std::optional<WId> janela = janelaDoIcone();
    // A StatusNotifierItem host tells nothing of its panel: the outlined mark reads on both.
    if (!janela) return true;
    std::optional<IconeBarra::Fundo> fundo;
    if (const std::optional<QColor> cor = plataforma_.bandeja().corDosIcones()) {
        fundo = IconeBarra::pelaCorDosIcones(*cor);
    } else if (const std::optional<QImage> emVolta = plataforma_.bandeja().fundoDoIcone(*janela)) {
        fundo = IconeBarra::pelaImagem(*emVolta);
    }
    if (!fundo) return false;
    if (*fundo != fundoDaBandeja_) {
        fundoDaBandeja_ = *fundo;
        qCInfo(diario, "painel da bandeja %s", qUtf8Printable(IconeBarra::nome(*fundo)));
        atualizarIcone();
    }
    return true;
}

void AppDelegate::medirQuandoNaBandeja(int tentativa) {
    if (medirBandeja() || tentativa >= tentativasDeMedida) return;
    QTimer::singleShot(intervaloDeMedida, this, [this, tentativa] { medirQuandoNaBandeja(tentativa + 1); });
}

void AppDelegate::atualizarIcone() {
    if (!item_) return;
    const IconeBarra::Imagem imagem = IconeBarra::imagem(estado_.ligado, pacote_, anelNaBarra_, fundoDaBandeja_);
    item_->setIcon(imagem.icone);
    item_->setToolTip(dicaDoItem(imagem.descricao));
    if (IconeNoDesktop* barra = plataforma_.iconeNoDesktop()) {
        // GNOME's top bar is dark; drawn at twice the bar's 16 points for sharp scaled screens.
        const IconeBarra::Imagem escura = IconeBarra::imagem(estado_.ligado, pacote_, anelNaBarra_, IconeBarra::Fundo::escuro);
        barra->mostrar(escura.icone.pixmap(QSize(32, 32)).toImage(), dicaDoItem(escura.descricao));
    }
}

void AppDelegate::observarTelas() {
    for (const QScreen* tela : QGuiApplication::screens()) observar(tela);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](const QScreen* tela) {
        observar(tela);
        agendarTelas();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &AppDelegate::agendarTelas);
    // The primary screen is the origin of the core's coordinates.
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &AppDelegate::agendarTelas);
}

void AppDelegate::observar(const QScreen* tela) {
    connect(tela, &QScreen::geometryChanged, this, &AppDelegate::agendarTelas);
    connect(tela, &QScreen::availableGeometryChanged, this, &AppDelegate::agendarTelas);
}

void AppDelegate::agendarTelas() {
    if (telasAgendadas_) return;
    telasAgendadas_ = true;
    QTimer::singleShot(0, this, [this] {
        telasAgendadas_ = false;
        const Ponto p = cursor();
        receber(MudaramTelas{p.x, p.y});
        telasMudaram();
    });
}

void AppDelegate::telasMudaram() {
    // The drawing and the zoom always cover one whole screen: any other frame means their
    // screen went away or moved or changed size.
    const auto cobreUmaTela = [](const QWidget& janela) {
        const QList<QScreen*> telas = QGuiApplication::screens();
        return std::any_of(telas.begin(), telas.end(), [&](const QScreen* t) { return t->geometry() == janela.geometry(); });
    };
    if (const JanelaAmpliacao* janela = ampliacao_.janela(); janela != nullptr && !cobreUmaTela(*janela)) {
        qCInfo(diario, "tela da ampliação mudou: fecha a ampliação");
        ampliacao_.sair();
    }
    if (const JanelaDeDesenho* janela = modoDesenho_.janela(); janela != nullptr && !cobreUmaTela(*janela)) {
        qCInfo(diario, "tela do desenho mudou: fecha o desenho");
        modoDesenho_.sair();
    }
    cronometro_.capsula().garantirNaTela();
    // While the highlight is off, its kept windows are made again for the screens now.
    prepararCamadas();
    // A panel moved to another monitor may look different there.
    medirBandeja();
}

void AppDelegate::receber(const Evento& evento) {
    Juiz::Resultado resultado = Juiz::aplicar(evento, estado_, prefs, agora());
    const bool estavaLigado = estado_.ligado;
    estado_ = resultado.estado;
    if (estado_.ligado != estavaLigado) atualizarIcone();
    // The state is stored first, so a command that comes back here sees it.
    for (const Ordem& ordem : resultado.ordens) executor(ordem);
    ajustarRelogio();
    // Every change of a setting comes this way, auto-erase's too.
    if (std::holds_alternative<MudouAjuste>(evento)) modoDesenho_.preferenciasMudaram();
}

void AppDelegate::ajustarRelogio() {
    if (Juiz::precisaRelogio(estado_, prefs)) {
        if (relogio_) return;
        relogio_ = new QTimer(this);
        relogio_->setInterval(100);
        connect(relogio_, &QTimer::timeout, this, [this] { receber(Tique{}); });
        relogio_->start();
    } else if (relogio_) {
        relogio_->stop();
        // Its own tick may be what got us here: it cannot be deleted under its signal.
        relogio_->deleteLater();
        relogio_ = nullptr;
    }
}

void AppDelegate::clicouNoDesktop(Botao botao, bool controle) {
    // The icon in the desktop's own bar (GNOME's) is clicked past our open menu, which holds
    // no grab there: the click closes it, as a click outside it would. The menu may have seen
    // the press first and closed already.
    if (menuAberto_) {
        menuAberto_->close();
        return;
    }
    if (menuFechadoEm_ && agora().segundos - menuFechadoEm_->segundos < 0.3) return;
    clicou(botao, controle);
}

void AppDelegate::clicou(Botao botao, bool controle) {
    if (botao == Botao::direito || controle) {
        pedirMenu();
        return;
    }
    const Ponto p = cursor();
    receber(Alternar{p.x, p.y});
}

void AppDelegate::executar(const Ordem& ordem) {
    // While a drawing covers a screen the highlight stays hidden, whatever brought the
    // command (a screen change, the switch): it would show through the canvas, frozen.
    // Closing the drawing paints it again at the cursor.
    if (DestaqueNoDesktop* desktop = plataforma_.destaqueNoDesktop()) {
        executarNoDesktop(*desktop, ordem);
        return;
    }
    std::visit(Visitante{
                   [&](const Desenhar& o) {
                       if (!desenhoNaTela()) camadas_.desenhar({o.x, o.y}, prefs);
                   },
                   [&](const MostrarClique& o) {
                       if (desenhoNaTela()) return;
                       const std::optional<Camadas::Local> local = camadas_.localizar({o.x, o.y});
                       if (!local) return;
                       camadas_.folhas()[local->indice].pintura().mostrarClique(local->ponto, o.cor,
                                                                                prefs.tamanho, true);
                   },
                   [&](const EscutarMouse&) {
                       mouse_.ligar();
                       avisarSemPonteiro();
                   },
                   [&](const PararDeEscutar&) { mouse_.desligar(); },
                   [&](const MontarCamadas&) { camadas_.montar(); },
                   [&](const RemoverCamadas&) { camadas_.remover(); },
                   [&](const Esconder&) {
                       for (const Camadas::Folha& folha : camadas_.folhas()) folha.pintura().esconder();
                   },
               },
               ordem);
}

// The desktop draws the highlight: no overlay of ours is built, none lies under the pointer.
void AppDelegate::executarNoDesktop(DestaqueNoDesktop& desktop, const Ordem& ordem) {
    std::visit(Visitante{
                   [&](const Desenhar& o) {
                       if (!desenhoNaTela()) desktop.desenhar({o.x, o.y}, prefs.estilo, prefs.cor, prefs.tamanho);
                   },
                   [&](const MostrarClique& o) {
                       if (!desenhoNaTela()) desktop.mostrarClique({o.x, o.y}, o.cor, prefs.tamanho);
                   },
                   [&](const EscutarMouse&) { mouse_.ligar(); },
                   [&](const PararDeEscutar&) { mouse_.desligar(); },
                   [&](const MontarCamadas&) {},
                   [&](const RemoverCamadas&) { desktop.esconder(); },
                   [&](const Esconder&) { desktop.esconder(); },
               },
               ordem);
}

void AppDelegate::registrarComandos(ControleRemoto& controle) {
    controle.registrar(QStringLiteral("alternar"), [this] {
        const Ponto p = cursor();
        receber(Alternar{p.x, p.y});
        return QJsonValue(relatorio());
    });
    controle.registrar(QStringLiteral("estado"), [this] { return QJsonValue(relatorio()); });
    registrarComandosDosServicos(controle);
    registrarComandosDeSuporte(controle);
    const std::function<QJsonValue()> estado = [this] { return QJsonValue(relatorio()); };
    for (const std::unique_ptr<Recurso>& recurso : recursos_) recurso->registrarComandos(controle, estado);
}

void AppDelegate::prepararCamadas() {
    // Where the desktop draws the highlight, no window of ours ever shows it.
    if (plataforma_.destaqueNoDesktop() == nullptr) camadas_.preparar();
    mouse_.preparar();
}

QJsonObject AppDelegate::relatorioDasFontes() const {
    const Backends b = plataforma_.backends();
    return {
        {QStringLiteral("sobreposicao"), texto(rawValue(b.sobreposicao))},
        {QStringLiteral("ponteiro"), texto(rawValue(b.ponteiro))},
        {QStringLiteral("atalhos"), texto(rawValue(b.atalhos))},
        {QStringLiteral("teclas"), texto(rawValue(b.teclas))},
        // The highlight and its ripples: in the overlays, or drawn by the desktop itself.
        {QStringLiteral("destaque"), texto(plataforma_.destaqueNoDesktop() ? plataforma_.destaqueNoDesktop()->nome()
                                                                           : rawValue(b.sobreposicao))},
        // The keystroke balloon: a window of ours or the overlays', or shown by the desktop.
        {QStringLiteral("balao"), texto(plataforma_.balaoNoDesktop() ? plataforma_.balaoNoDesktop()->nome()
                                                                     : rawValue(b.sobreposicao))},
    };
}

QJsonObject AppDelegate::relatorio() const {
    const QJsonObject claranto{
        {QStringLiteral("ligado"), estado_.ligado},
        {QStringLiteral("visivel"), estado_.visivel},
        {QStringLiteral("estilo"), texto(rawValue(prefs.estilo))},
        {QStringLiteral("tamanho"), texto(rawValue(prefs.tamanho))},
        {QStringLiteral("cor"), texto(rawValue(prefs.cor))},
    };
    QJsonArray quadros;
    for (const Camadas::Folha& folha : camadas_.folhas()) {
        const Retangulo& q = folha.quadro;
        quadros.append(QJsonArray{q.x, q.y, q.largura, q.altura});
    }
    const std::optional<std::size_t> atual = camadas_.telaAtual();
    QJsonObject estado{
        {QStringLiteral("pausa"), relatorioDaPausa()},
        {QStringLiteral("claranto"), claranto},
        {QStringLiteral("camadas"), quadros},
        {QStringLiteral("telaAtual"), atual ? QJsonValue(qint64(*atual)) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("atalhos"), relatorioDosAtalhos()},
        {QStringLiteral("compositor"), plataforma_.compositor().ativo()},
        {QStringLiteral("bandeja"), QJsonObject{{QStringLiteral("fundo"), IconeBarra::nome(fundoDaBandeja_)}}},
        {QStringLiteral("servicos"), relatorioDosServicos()},
        {QStringLiteral("plataforma"), QString::fromStdString(plataforma_.nome())},
        {QStringLiteral("fontes"), relatorioDasFontes()},
        {QStringLiteral("pid"), QJsonValue(QCoreApplication::applicationPid())},
    };
    for (const std::unique_ptr<Recurso>& recurso : recursos_) estado.insert(recurso->secao(), recurso->relatorio());
    const QJsonObject suporte = relatorioDeSuporte();
    for (auto it = suporte.begin(); it != suporte.end(); ++it) estado.insert(it.key(), it.value());
    return estado;
}

Ponto AppDelegate::cursor() const { return plataforma_.cursor(); }

void AppDelegate::avisarSemPonteiro() {
    if (avisouSemPonteiro_ || plataforma_.backends().ponteiro != FonteDoPonteiro::nenhuma) return;
    avisouSemPonteiro_ = true;
    qCWarning(diario, "sem ponteiro: o desktop não diz onde está o ponteiro, o destaque não o acompanha");
    avisar(QStringLiteral("Tarvelo"), texto(pacote_.traduzir(avisoSemPonteiro)));
}

}  // namespace tarvelo
