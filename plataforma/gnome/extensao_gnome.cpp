// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/gnome/extensao_gnome.h"

#include "prefs/diario.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

#include <array>
#include <span>
#include <string_view>

namespace tarvelo::gnome {

namespace {

// Keeps the D-Bus link to our extension inside the Shell. conectar finds the Shell's unique name,
// checks the version and subscribes to the signals; a non-empty dono_ then marks the link as
// usable, and requests reach the bus only with it. sinal turns incoming signals into a Mensagem
// for aoReceber. What was asked for is remembered in seguindo_, comTeclado_ and aceleradores_, and
// religada replays it before it calls aoReligar.
const QString shell = QStringLiteral("org.gnome.Shell");
// The Shell answers at once or is busy drawing a frame: a blocked main thread must stay short.
constexpr int prazoMs = 1000;

QString q(std::string_view s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

}  // namespace

ExtensaoGnome::ExtensaoGnome(QDBusConnection conexao) : conexao_(std::move(conexao)) {}

ExtensaoGnome::~ExtensaoGnome() {
    // The extension gives everything back when we leave the bus; saying so early only
    // spares the keys the wait for our connection to close.
    if (conectada()) {
        // Called directly because desregistrar would erase from the map while this loop walks it,
        // and would wait for each answer.
        for (const auto& [numero, _] : aceleradores_)
            conexao_.call(QDBusMessage::createMethodCall(dono_, q(caminho), q(interface), QStringLiteral("Desregistrar"))
                              << numero,
                          QDBus::NoBlock);
        if (seguindo_) seguir(false);
    }
}

// Blocks the thread for at most prazoMs without running the event loop. A timeout or D-Bus error
// comes back as a message of another type than ReplyMessage, so callers that need the outcome test
// the type.
QDBusMessage ExtensaoGnome::chamar(const QString& metodo, const QList<QVariant>& argumentos) const {
    QDBusMessage pedido = QDBusMessage::createMethodCall(dono_, q(caminho), q(interface), metodo);
    pedido.setArguments(argumentos);
    return conexao_.call(pedido, QDBus::Block, prazoMs);
}

// A failure is not reported to the caller, and without a connection the call is dropped, not
// queued.
void ExtensaoGnome::enviar(const QString& metodo, const QList<QVariant>& argumentos) {
    if (!conectada()) return;
    QDBusMessage pedido = QDBusMessage::createMethodCall(dono_, q(caminho), q(interface), metodo);
    pedido.setArguments(argumentos);
    conexao_.send(pedido);
}

void ExtensaoGnome::assinar(const QString& membro, const char* slot) {
    conexao_.connect(dono_, q(caminho), q(interface), membro, this, slot);
}

bool ExtensaoGnome::conectar() {
    if (conectada()) return true;
    if (!conexao_.isConnected() || conexao_.interface() == nullptr) return false;
    const QDBusReply<QString> dono = conexao_.interface()->serviceOwner(shell);
    if (!dono.isValid() || dono.value().isEmpty()) return false;
    // Set before the version check because chamar addresses its calls to dono_; the failure path
    // clears it again, so that conectada() is not left true.
    dono_ = dono.value();
    const QDBusMessage resposta = chamar(QStringLiteral("Versao"), {});
    // An answer without arguments reads as version 0.
    if (resposta.type() != QDBusMessage::ReplyMessage || resposta.arguments().value(0).toUInt() != versao) {
        if (resposta.type() == QDBusMessage::ReplyMessage)
            qCWarning(diario, "extensão do GNOME: versão %u, esperada %u", resposta.arguments().value(0).toUInt(),
                      versao);
        dono_.clear();
        return false;
    }
    // Bound to the Shell's unique name: the bus itself drops the same signals from anyone else.
    for (const char* membro : {"Movimento", "Clique", "Atalho", "Clicado", "Tecla", "Solto"})
        assinar(QString::fromLatin1(membro), SLOT(sinal(QDBusMessage)));
    // Has a slot of its own because it starts the replay instead of becoming a Mensagem.
    assinar(QStringLiteral("Ligada"), SLOT(religada(QDBusMessage)));
    return true;
}

bool ExtensaoGnome::seguir(bool ligado) {
    if (!conectada()) return false;
    // Kept before the answer comes, so religada asks again even for a request that failed here.
    seguindo_ = ligado;
    const QDBusMessage resposta = chamar(QStringLiteral("Seguir"), {ligado});
    if (resposta.type() == QDBusMessage::ReplyMessage) return true;
    qCWarning(diario, "extensão do GNOME: Seguir: %s", qUtf8Printable(resposta.errorMessage()));
    return false;
}

bool ExtensaoGnome::teclado(bool ligado) {
    if (!conectada()) return false;
    const QDBusMessage resposta = chamar(QStringLiteral("Teclado"), {ligado});
    if (resposta.type() == QDBusMessage::ReplyMessage) {
        // Changed only once the extension took the request, so a first grab that is refused is not
        // replayed by religada.
        comTeclado_ = ligado;
        return true;
    }
    qCWarning(diario, "extensão do GNOME: Teclado: %s", qUtf8Printable(resposta.errorMessage()));
    return false;
}

std::optional<std::pair<int, int>> ExtensaoGnome::posicao() {
    if (!conectada()) return std::nullopt;
    const QDBusMessage resposta = chamar(QStringLiteral("Posicao"), {});
    if (resposta.type() != QDBusMessage::ReplyMessage || resposta.arguments().size() != 2) return std::nullopt;
    return std::pair{resposta.arguments()[0].toInt(), resposta.arguments()[1].toInt()};
}

ExtensaoGnome::Registro ExtensaoGnome::registrar(std::uint32_t numero, const QString& acelerador) {
    if (!conectada()) return Registro::semExtensao;
    // The old entry goes first, so a refused or failed request leaves nothing to replay under this
    // number. This also drops a combination that could not be taken again in religada.
    aceleradores_.erase(numero);
    const QDBusMessage resposta = chamar(QStringLiteral("Registrar"), {numero, acelerador});
    if (resposta.type() != QDBusMessage::ReplyMessage) {
        qCWarning(diario, "extensão do GNOME: Registrar: %s", qUtf8Printable(resposta.errorMessage()));
        return Registro::semExtensao;
    }
    // An answer without arguments reads as false, hence as taken.
    if (!resposta.arguments().value(0).toBool()) return Registro::ocupado;
    aceleradores_[numero] = acelerador;
    return Registro::feito;
}

void ExtensaoGnome::desregistrar(std::uint32_t numero) {
    // The erase comes first in the test so that the number is forgotten even without a connection;
    // a number not in the map costs no call.
    if (aceleradores_.erase(numero) == 0 || !conectada()) return;
    chamar(QStringLiteral("Desregistrar"), {numero});
}

void ExtensaoGnome::sinal(const QDBusMessage& mensagem) {
    // Qt matches the sender too; checked again here so that no path around the match counts.
    if (mensagem.service() != dono_) return;
    // No message of ours has more than four numbers; nothing is allocated per move.
    std::array<std::int64_t, 4> numeros{};
    const QList<QVariant> argumentos = mensagem.arguments();
    // Must come before the loop, which would otherwise write past the array.
    if (argumentos.size() > qsizetype(numeros.size())) return;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        bool ok = false;
        numeros[std::size_t(i)] = argumentos[i].toLongLong(&ok);
        // One argument that is not a number drops the whole signal.
        if (!ok) return;
    }
    const QByteArray membro = mensagem.member().toLatin1();
    // The span covers just the arguments received: with two of them its size is 2, not 4, so
    // lerMensagem can tell a missing number from a zero.
    if (const std::optional<Mensagem> m = lerMensagem(std::string_view(membro.constData(), std::size_t(membro.size())),
                                                      std::span(numeros.data(), std::size_t(argumentos.size()))))
        aoReceber(*m);
}

void ExtensaoGnome::religada(const QDBusMessage& mensagem) {
    if (mensagem.service() != dono_) return;
    qCInfo(diario, "extensão do GNOME religada: pede de novo o ponteiro e os atalhos");
    if (seguindo_) seguir(true);
    if (comTeclado_) teclado(true);
    // A copy, since registrar erases from and writes to aceleradores_ during the loop.
    const std::map<std::uint32_t, QString> pedidos = aceleradores_;
    for (const auto& [numero, acelerador] : pedidos)
        if (registrar(numero, acelerador) != Registro::feito)
            qCWarning(diario, "extensão do GNOME: o atalho %s não voltou", qUtf8Printable(acelerador));
    aoReligar();
}

}  // namespace tarvelo::gnome
