// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/kwin/monitor_mouse_kwin.h"

#include "core/mensagem_da_sessao.h"
#include "plataforma/coordenadas.h"
#include "prefs/diario.h"

#include <QDBusConnectionInterface>
#include <QRegularExpression>

namespace tarvelo::kwin {

namespace {

// Follows the pointer by running a QML script inside KWin and turning the text it sends back into
// core points. iniciar() opens the channel, looks up KWin's owner on the bus and loads the script
// with the channel's unique name written into it. Reports then reach receber(), which keeps the
// last position at all times but calls the handlers only between ligar() and desligar(). A change
// of KWin's owner loads the script again.
const QString servicoKwin = QStringLiteral("org.kde.KWin");
const QString nomeDoScript = QStringLiteral("tarvelo-ponteiro");

}  // namespace

// With moves at 0, 5 and 10 ms, the first is sent at once and starts the 16 ms timer; the other
// two only set mexeu. When the timer ends, one report goes out with the position read at that
// moment, and the timer starts again. If nothing moved meanwhile it stays stopped, and the next
// move is sent at once. The call on completion gives a first position before any move.
QByteArray codigoDoScript(const QString& destino) {
    // Anchored whole: "$" would let a trailing line break through.
    static const QRegularExpression nomeUnico(
        QRegularExpression::anchoredPattern(QStringLiteral(":[0-9]+\\.[0-9]+")));
    if (!nomeUnico.match(destino).hasMatch()) return {};
    // A report per display frame at most: the first move at once, those that follow within
    // the frame as one, the latest, when it ends. Declarative, for QML's timer; nothing runs
    // while the pointer is still.
    return QStringLiteral(
               "// Tarvelo: where the pointer is, as it moves.\n"
               "import QtQuick 2.0\n"
               "import org.kde.kwin 2.0\n"
               "Item {\n"
               "    property bool mexeu: false\n"
               "    function relatar() {\n"
               "        var p = workspace.cursorPos;\n"
               "        chamada.arguments = [\"mexeu \" + p.x + \" \" + p.y];\n"
               "        chamada.call();\n"
               "        quadro.start();\n"
               "    }\n"
               "    DBusCall { id: chamada; service: \"%1\"; path: \"%2\"; dbusInterface: \"%3\"; method: \"Relatar\" }\n"
               "    Timer {\n"
               "        id: quadro\n"
               "        interval: 16\n"
               "        onTriggered: if (mexeu) { mexeu = false; relatar(); }\n"
               "    }\n"
               "    Connections {\n"
               "        target: workspace\n"
               "        function onCursorPosChanged() { if (quadro.running) mexeu = true; else relatar(); }\n"
               "    }\n"
               "    Component.onCompleted: relatar()\n"
               "}\n")
        .arg(destino, QLatin1String(CanalDoPonteiro::caminho), QLatin1String(CanalDoPonteiro::interface))
        .toUtf8();
}

MonitorMouseKwin::MonitorMouseKwin(QDBusConnection barramento, std::unique_ptr<MonitorMouse> cliques)
    : barramento_(barramento),
      cliques_(std::move(cliques)),
      canal_([this](std::string_view remetente, std::string_view texto) { receber(remetente, texto); }),
      script_(barramento, nomeDoScript),
      vigia_(servicoKwin, barramento, QDBusServiceWatcher::WatchForOwnerChange) {
    if (cliques_) {
        cliques_->aoMexer = [](Ponto) {};
        // Passed on without looking at ligado_: ligar() and desligar() switch this source itself.
        cliques_->aoClicar = [this](Ponto p, Botao b) { aoClicar(p, b); };
    }
    QObject::connect(&vigia_, &QDBusServiceWatcher::serviceOwnerChanged,
                     [this](const QString&, const QString&, const QString& novo) { kwinMudou(novo); });
}

MonitorMouseKwin::~MonitorMouseKwin() {
    // Unloaded while the channel and the watcher still exist; script_'s own destructor then finds
    // nothing left to do.
    script_.descarregar();
}

bool MonitorMouseKwin::iniciar() {
    // Only the first call sets things up; later ones tell whether the script is loaded now, which
    // kwinMudou() may have changed since.
    if (iniciado_) return script_.carregado();
    iniciado_ = true;
    if (!barramento_.isConnected()) {
        qCWarning(diario, "kwin: sem barramento de sessão, o destaque não acompanha o ponteiro");
        return false;
    }
    if (!canal_.abrir()) return false;
    dono_ = barramento_.interface()->serviceOwner(servicoKwin).value();
    return !dono_.isEmpty() && script_.carregar(codigoDoScript(canal_.nomeUnico()));
}

void MonitorMouseKwin::kwinMudou(const QString& dono) {
    // Empty when KWin left the bus: receber() then drops every report until a new owner appears.
    dono_ = dono;
    // A KWin that restarted runs none of the old one's scripts.
    if (canal_.aberto() && !dono.isEmpty()) script_.carregar(codigoDoScript(canal_.nomeUnico()));
}

bool MonitorMouseKwin::ligar() {
    if (ligado_) return true;
    if (!script_.carregado()) {
        qCWarning(diario, "acompanhamento do mouse indisponível: o script do KWin não roda");
        return false;
    }
    ligado_ = true;
    // Clicks are a bonus where XWayland sees them; moves do not depend on them.
    if (cliques_) cliques_->ligar();
    return true;
}

void MonitorMouseKwin::desligar() {
    // Only the handlers go quiet: the script keeps reporting and ultimo_ stays current.
    ligado_ = false;
    if (cliques_) cliques_->desligar();
}

void MonitorMouseKwin::receber(std::string_view remetente, std::string_view texto) {
    // Any program on the session bus can call our method, so the sender must be KWin's present
    // unique name.
    if (dono_.isEmpty() || dono_ != QLatin1String(remetente.data(), qsizetype(remetente.size()))) return;
    const std::optional<MensagemDaSessao> mensagem = lerMensagemDaSessao(texto);
    if (!mensagem) return;
    if (const auto* mexeu = std::get_if<PonteiroMexeu>(&*mensagem)) {
        const Ponto p = coordenadas::servidorParaCore(QPointF(mexeu->x, mexeu->y));
        // Kept even while off, so that ultimo() can answer before ligar().
        ultimo_ = p;
        if (ligado_) aoMexer(p);
    } else if (const auto* clicou = std::get_if<PonteiroClicou>(&*mensagem)) {
        const Ponto p = coordenadas::servidorParaCore(QPointF(clicou->x, clicou->y));
        ultimo_ = p;
        if (ligado_) aoClicar(p, clicou->botao);
    }
}

}  // namespace tarvelo::kwin
