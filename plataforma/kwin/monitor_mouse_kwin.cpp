// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/kwin/monitor_mouse_kwin.h"

#include "core/mensagem_da_sessao.h"
#include "plataforma/coordenadas.h"
#include "prefs/diario.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QRegularExpression>

namespace tarvelo::kwin {

namespace {

const QString servicoKwin = QStringLiteral("org.kde.KWin");
const QString nomeDoScript = QStringLiteral("tarvelo-ponteiro");

}  // namespace

// Takes every call to our path raw, to see who sent it.
class MonitorMouseKwin::Objeto final : public QDBusVirtualObject {
public:
    explicit Objeto(MonitorMouseKwin& dono) : dono_(dono) {}

    bool handleMessage(const QDBusMessage& mensagem, const QDBusConnection& conexao) override {
        if (mensagem.type() != QDBusMessage::MethodCallMessage ||
            mensagem.interface() != QLatin1String(MonitorMouseKwin::interface) ||
            mensagem.member() != QLatin1String("Relatar")) {
            return false;
        }
        const QVariantList argumentos = mensagem.arguments();
        if (argumentos.size() == 1 && argumentos.front().metaType().id() == QMetaType::QString) {
            dono_.receber(mensagem.service(), argumentos.front().toString());
        }
        if (mensagem.isReplyRequired()) conexao.send(mensagem.createReply());
        return true;
    }

    QString introspect(const QString&) const override {
        return QStringLiteral("<interface name=\"%1\"><method name=\"Relatar\"><arg type=\"s\" direction=\"in\"/>"
                              "</method></interface>")
            .arg(QLatin1String(MonitorMouseKwin::interface));
    }

private:
    MonitorMouseKwin& dono_;
};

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
        .arg(destino, QLatin1String(MonitorMouseKwin::caminho), QLatin1String(MonitorMouseKwin::interface))
        .toUtf8();
}

MonitorMouseKwin::MonitorMouseKwin(QDBusConnection barramento, std::unique_ptr<MonitorMouse> cliques)
    : barramento_(barramento),
      cliques_(std::move(cliques)),
      script_(barramento, nomeDoScript),
      vigia_(servicoKwin, barramento, QDBusServiceWatcher::WatchForOwnerChange) {
    if (cliques_) {
        cliques_->aoMexer = [](Ponto) {};
        cliques_->aoClicar = [this](Ponto p, Botao b) { aoClicar(p, b); };
    }
    QObject::connect(&vigia_, &QDBusServiceWatcher::serviceOwnerChanged,
                     [this](const QString&, const QString&, const QString& novo) { kwinMudou(novo); });
}

MonitorMouseKwin::~MonitorMouseKwin() {
    script_.descarregar();
    if (objeto_) barramento_.unregisterObject(QLatin1String(caminho));
}

bool MonitorMouseKwin::iniciar() {
    if (iniciado_) return script_.carregado();
    iniciado_ = true;
    if (!barramento_.isConnected()) {
        qCWarning(diario, "kwin: sem barramento de sessão, o destaque não acompanha o ponteiro");
        return false;
    }
    objeto_ = std::make_unique<Objeto>(*this);
    if (!barramento_.registerVirtualObject(QLatin1String(caminho), objeto_.get())) {
        qCWarning(diario, "kwin: não registrou %s no barramento", caminho);
        objeto_.reset();
        return false;
    }
    dono_ = barramento_.interface()->serviceOwner(servicoKwin).value();
    return !dono_.isEmpty() && script_.carregar(codigoDoScript(barramento_.baseService()));
}

void MonitorMouseKwin::kwinMudou(const QString& dono) {
    dono_ = dono;
    // A KWin that restarted runs none of the old one's scripts.
    if (objeto_ && !dono.isEmpty()) script_.carregar(codigoDoScript(barramento_.baseService()));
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
    ligado_ = false;
    if (cliques_) cliques_->desligar();
}

void MonitorMouseKwin::receber(const QString& remetente, const QString& texto) {
    if (dono_.isEmpty() || remetente != dono_) return;
    const QByteArray utf8 = texto.toUtf8();
    const std::optional<MensagemDaSessao> mensagem = lerMensagemDaSessao({utf8.constData(), std::size_t(utf8.size())});
    if (!mensagem) return;
    if (const auto* mexeu = std::get_if<PonteiroMexeu>(&*mensagem)) {
        const Ponto p = coordenadas::servidorParaCore(QPointF(mexeu->x, mexeu->y));
        ultimo_ = p;
        if (ligado_) aoMexer(p);
    } else if (const auto* clicou = std::get_if<PonteiroClicou>(&*mensagem)) {
        const Ponto p = coordenadas::servidorParaCore(QPointF(clicou->x, clicou->y));
        ultimo_ = p;
        if (ligado_) aoClicar(p, clicou->botao);
    }
}

}  // namespace tarvelo::kwin
