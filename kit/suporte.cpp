// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/suporte.h"

#include "i18n/traducao.h"
#include "implantacao.h"
#include "kit/aviso.h"
#include "kit/diario.h"
#include "kit/gravador_de_quedas.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>
#include <array>

namespace tarvelo::Suporte {

namespace {

QString texto(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Desktop file ids, lower case and without ".desktop", of mail programs that take an
// attachment from xdg-email (Thunderbird and its Debian name directly, Evolution and KMail
// through the mailto "attach" field).
constexpr std::array clientesComAnexo{"thunderbird", "icedove", "evolution", "kmail"};

// Web browsers by their desktop file ids (distribution packages and Flatpak names).
constexpr std::array navegadores{
    "firefox",          "firefox-esr",         "org.mozilla.firefox",     "chromium",
    "chromium-browser", "org.chromium.chromium", "google-chrome",         "com.google.chrome",
    "microsoft-edge",   "com.microsoft.edge",  "brave-browser",           "com.brave.browser",
    "opera",            "com.opera.opera",     "vivaldi-stable",          "com.vivaldi.vivaldi",
    "org.gnome.epiphany", "epiphany",          "falkon",                  "org.kde.falkon",
    "org.kde.konqueror", "konqueror",          "librewolf",               "io.gitlab.librewolf-community",
    "org.qutebrowser.qutebrowser", "qutebrowser", "midori",               "torbrowser",
};

QString semSufixo(QString id) {
    id = id.trimmed().toLower();
    if (id.endsWith(QLatin1String(".desktop"))) id.chop(8);
    return id;
}

bool levaAnexo(const QString& id) {
    const QString s = semSufixo(id);
    return std::any_of(clientesComAnexo.begin(), clientesComAnexo.end(),
                       [&](const char* nome) { return s.contains(QLatin1String(nome)); });
}

bool ehNavegador(const QString& id) {
    const QString s = semSufixo(id);
    return std::any_of(navegadores.begin(), navegadores.end(), [&](const char* nome) { return s == QLatin1String(nome); });
}

bool execucaoDeTeste() {
    const QStringList nomes = QProcessEnvironment::systemEnvironment().keys();
    return std::any_of(nomes.begin(), nomes.end(), [](const QString& n) { return n.contains(QLatin1String("AUTOTESTE")); });
}

Instante instanteDe(const QDateTime& data) { return Instante{double(data.toMSecsSinceEpoch()) / 1000.0}; }

// QUrlQuery leaves "+" alone (it is a sub-delimiter) and many readers take it for a space.
QUrl comConsulta(QUrl url, const QList<std::pair<QString, QString>>& itens) {
    QUrlQuery consulta;
    for (const auto& [chave, valor] : itens) consulta.addQueryItem(chave, valor);
    QString codificada = consulta.query(QUrl::FullyEncoded);
    codificada.replace(u'+', QLatin1String("%2B"));
    url.setQuery(codificada, QUrl::StrictMode);
    return url;
}

void escolherNoNavegador(const QString& assunto, const QString& corpo, const std::optional<QString>& anexo,
                         const Textos& textos) {
    const int resposta =
        Aviso::perguntar(textos.tituloSemApp(endereco()), textos.informacaoDoNavegador(anexo.has_value()),
                         {textos.abrirNoWebmail(), textos.copiarTexto(), textos.cancelar()}, 2);
    if (resposta == 0) {
        QDesktopServices::openUrl(urlWebmail(paginaDoWebmail(), endereco(), assunto, corpo));
    } else if (resposta == 1) {
        QGuiApplication::clipboard()->clear();
        QGuiApplication::clipboard()->setText(textos.textoParaCopiar(endereco(), assunto, corpo));
    } else {
        return;
    }
    if (anexo) mostrarNoGerenciador(*anexo);
}

}  // namespace

// --- texts ---------------------------------------------------------------------------------

Textos Textos::atual() { return Textos{idiomaInstalado().startsWith(QLatin1String("pt"))}; }

QString Textos::itemDeMenu() const {
    return portugues ? QStringLiteral("Relatar um problema…") : QStringLiteral("Report a Problem…");
}

QString Textos::tituloDoAviso(const QString& app) const {
    return portugues ? QStringLiteral("O %1 fechou inesperadamente da última vez.").arg(app)
                     : QStringLiteral("%1 quit unexpectedly last time.").arg(app);
}

QString Textos::informacaoDoAviso() const {
    const QString app = Informacoes::doApp().nome;
    return portugues ? QStringLiteral("O %1 guardou um relatório técnico do erro. Se você enviar, vamos usá-lo para "
                                      "corrigir o problema. Você verá o e-mail antes de enviar.")
                           .arg(app)
                     : QStringLiteral("%1 saved a technical report of the error. If you send it, we'll use it to fix "
                                      "the problem. You'll see the email before it's sent.")
                           .arg(app);
}

QString Textos::enviarRelatorio() const {
    return portugues ? QStringLiteral("Enviar relatório") : QStringLiteral("Send Report");
}

QString Textos::agoraNao() const { return portugues ? QStringLiteral("Agora não") : QStringLiteral("Not Now"); }

QString Textos::assunto(const Informacoes& info, bool erro) const {
    const QString tipo = portugues ? (erro ? QStringLiteral("relatório de erro") : QStringLiteral("problema"))
                                   : (erro ? QStringLiteral("crash report") : QStringLiteral("problem"));
    return info.nome + u' ' + info.versao + QStringLiteral(" (") + info.compilacao + QStringLiteral(") — ") + tipo;
}

QString Textos::corpo(const Informacoes& info, bool erro) const {
    QString abertura;
    if (portugues) {
        abertura = erro ? QStringLiteral("Se lembrar, conte o que estava fazendo quando o app fechou:")
                        : QStringLiteral("Conte o que aconteceu (e, se puder, como repetir):");
    } else {
        abertura = erro ? QStringLiteral("If you remember, tell us what you were doing when the app quit:")
                        : QStringLiteral("Tell us what happened (and, if you can, how to make it happen again):");
    }
    const QString titulo =
        portugues ? QStringLiteral("Informações do app e do sistema:") : QStringLiteral("App and system information:");
    const QString rotuloIdioma = portugues ? QStringLiteral("Idioma") : QStringLiteral("Language");
    return abertura + QStringLiteral("\n\n\n\n\u2014\n") + titulo + u'\n' + info.nome + u' ' + info.versao +
           QStringLiteral(" (") + info.compilacao + QStringLiteral(")\n") + info.sistema + QStringLiteral(" · ") +
           info.modelo + QStringLiteral(" · ") + info.processador + u'\n' + rotuloIdioma + QStringLiteral(": ") +
           info.idioma;
}

QString Textos::notaDoAnexo() const {
    return portugues
               ? QStringLiteral("(Por favor, anexe a este e-mail o arquivo do relatório que o gerenciador de arquivos mostrou.)")
               : QStringLiteral("(Please attach the report file shown in the file manager to this email.)");
}

QString Textos::tituloSemApp(const QString& endereco) const {
    return (portugues ? QStringLiteral("Envie o relato para ") : QStringLiteral("Send your report to ")) + endereco;
}

QString Textos::informacaoDoNavegador(bool erro) const {
    if (portugues) {
        QString s = QStringLiteral("O e-mail já está pronto. Abra no Gmail ou copie o texto para colar no seu e-mail.");
        if (erro) s += QStringLiteral(" Anexe também o arquivo do relatório que o gerenciador de arquivos vai mostrar.");
        return s;
    }
    QString s = QStringLiteral("The email is ready. Open it in Gmail, or copy the text and paste it into your email.");
    if (erro) s += QStringLiteral(" Please also attach the report file that the file manager will show.");
    return s;
}

QString Textos::abrirNoWebmail() const {
    return portugues ? QStringLiteral("Abrir no Gmail") : QStringLiteral("Open in Gmail");
}

QString Textos::copiarTexto() const { return portugues ? QStringLiteral("Copiar texto") : QStringLiteral("Copy Text"); }

QString Textos::cancelar() const { return portugues ? QStringLiteral("Cancelar") : QStringLiteral("Cancel"); }

QString Textos::textoParaCopiar(const QString& endereco, const QString& assunto, const QString& corpo) const {
    return (portugues ? QStringLiteral("Para: ") : QStringLiteral("To: ")) + endereco + u'\n' +
           (portugues ? QStringLiteral("Assunto: ") : QStringLiteral("Subject: ")) + assunto + QStringLiteral("\n\n") +
           corpo;
}

// --- settings ------------------------------------------------------------------------------

QString endereco() { return texto(implantacao::emailDeSuporte); }

QString paginaDoWebmail() { return texto(implantacao::paginaDoWebmail); }

// --- the crash of the last run -------------------------------------------------------------

void verificarQuedaAnterior(Armazem& defaults) {
    if (execucaoDeTeste()) return;
    const QString executavel = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (executavel.isEmpty()) return;
    const QString pasta = QString::fromStdString(GravadorDeQuedas::pastaPadrao("tarvelo"));
    verificarQuedaAnterior(defaults, pasta, executavel,
                           instanteDe(QDateTime::currentDateTimeUtc()));
}

void verificarQuedaAnterior(Armazem& defaults, const QString& pasta, const QString& executavel, Instante agora) {
    const std::optional<Instante> vistoAte = defaults.data(chaveVistoAte);
    if (!vistoAte) {
        // Reports from before the first run are never offered.
        defaults.set(chaveVistoAte, agora);
        return;
    }
    const QStringList relatorios = relatoriosDeErro(pasta, executavel, *vistoAte);
    if (relatorios.isEmpty()) return;
    const QString relatorio = relatorios.back();
    defaults.set(chaveVistoAte, agora);
    qCInfo(ravessa::diario, "relatório de erro encontrado: %s", qUtf8Printable(QFileInfo(relatorio).fileName()));
    QTimer::singleShot(0, qApp, [relatorio] {
        const Textos textos = Textos::atual();
        const int resposta = Aviso::perguntar(textos.tituloDoAviso(Informacoes::doApp().nome), textos.informacaoDoAviso(),
                                              {textos.enviarRelatorio(), textos.agoraNao()}, 1, QMessageBox::Warning);
        if (resposta == 0) relatar(relatorio);
    });
}

QStringList relatoriosDeErro(const QString& pasta, const QString& executavel, Instante depoisDe) {
    const QString prefixo = executavel + u'-';
    struct Achado {
        QString caminho;
        Instante modificado;
    };
    QList<Achado> achados;
    // Hidden files are left out by default; links are not reports we wrote.
    const QFileInfoList itens = QDir(pasta).entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo& item : itens) {
        const QString nome = item.fileName();
        if (!nome.startsWith(prefixo) || !nome.endsWith(QLatin1String(".ips"))) continue;
        if (nome.size() <= prefixo.size() || !nome.at(prefixo.size()).isDigit()) continue;
        const QDateTime modificado = item.lastModified();
        if (!modificado.isValid()) continue;
        const Instante quando = instanteDe(modificado);
        if (!(quando > depoisDe)) continue;
        if (!eErro(item.absoluteFilePath())) continue;
        achados.append({item.absoluteFilePath(), quando});
    }
    std::stable_sort(achados.begin(), achados.end(),
                     [](const Achado& a, const Achado& b) { return a.modificado < b.modificado; });
    QStringList caminhos;
    for (const Achado& a : achados) caminhos.append(a.caminho);
    return caminhos;
}

bool eErro(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QByteArray inicio = f.read(4096);
    f.close();
    if (const qsizetype fim = inicio.indexOf('\n'); fim >= 0) inicio.truncate(fim);
    QJsonParseError erro{};
    const QJsonDocument documento = QJsonDocument::fromJson(inicio, &erro);
    if (erro.error != QJsonParseError::NoError || !documento.isObject()) return false;
    const QJsonValue tipo = documento.object().value(QLatin1String("bug_type"));
    return tipo.isString() && tipo.toString() == QLatin1String("309");
}

// --- the mail ------------------------------------------------------------------------------

Leitor leitor(const std::optional<QString>& email, const std::optional<QString>& navegador) {
    if (!email || semSufixo(*email).isEmpty()) return Leitor::navegador;
    if (levaAnexo(*email)) return Leitor::mail;
    if (navegador && semSufixo(*navegador) == semSufixo(*email)) return Leitor::navegador;
    return ehNavegador(*email) ? Leitor::navegador : Leitor::outro;
}

std::optional<QString> aplicativoPara(const QString& esquema) {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) return std::nullopt;
    QProcess processo;
    processo.setStandardInputFile(QProcess::nullDevice());
    processo.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/") + esquema});
    if (!processo.waitForFinished(3000)) {
        processo.kill();
        processo.waitForFinished(1000);
        return std::nullopt;
    }
    if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0) return std::nullopt;
    // mimeapps.list may list several, best first.
    const QString primeiro = QString::fromUtf8(processo.readAllStandardOutput()).trimmed().section(u';', 0, 0).trimmed();
    if (primeiro.isEmpty()) return std::nullopt;
    return primeiro;
}

QUrl urlMailto(const QString& endereco, const QString& assunto, const QString& corpo) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(endereco);
    return comConsulta(url, {{QStringLiteral("subject"), assunto}, {QStringLiteral("body"), corpo}});
}

QUrl urlWebmail(const QString& pagina, const QString& endereco, const QString& assunto, const QString& corpo) {
    return comConsulta(QUrl(pagina), {{QStringLiteral("view"), QStringLiteral("cm")},
                                      {QStringLiteral("fs"), QStringLiteral("1")},
                                      {QStringLiteral("to"), endereco},
                                      {QStringLiteral("su"), assunto},
                                      {QStringLiteral("body"), corpo}});
}

void mostrarNoGerenciador(const QString& arquivo) {
    const QUrl pasta = QUrl::fromLocalFile(QFileInfo(arquivo).absolutePath());
    QDBusConnection sessao = QDBusConnection::sessionBus();
    if (!sessao.isConnected()) {
        QDesktopServices::openUrl(pasta);
        return;
    }
    QDBusMessage pedido = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    pedido << QStringList{QUrl::fromLocalFile(arquivo).toString()} << QString();
    auto* espera = new QDBusPendingCallWatcher(sessao.asyncCall(pedido, 5000), qApp);
    QObject::connect(espera, &QDBusPendingCallWatcher::finished, qApp, [pasta](QDBusPendingCallWatcher* chamada) {
        if (chamada->isError()) QDesktopServices::openUrl(pasta);
        chamada->deleteLater();
    });
}

void relatar(const std::optional<QString>& anexo) {
    const Textos textos = Textos::atual();
    const Informacoes info = Informacoes::doApp();
    const bool erro = anexo.has_value();
    const QString assunto = textos.assunto(info, erro);
    QString corpo = textos.corpo(info, erro);
    const Leitor qual = leitor(aplicativoPara(QStringLiteral("mailto")), aplicativoPara(QStringLiteral("https")));

    if (anexo && qual == Leitor::mail) {
        const QString xdgEmail = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
        // --utf8: the texts are UTF-8 whatever the locale says.
        if (!xdgEmail.isEmpty() &&
            QProcess::startDetached(xdgEmail, {QStringLiteral("--utf8"), QStringLiteral("--attach"), *anexo,
                                               QStringLiteral("--subject"), assunto, QStringLiteral("--body"), corpo,
                                               endereco()})) {
            return;
        }
        qCWarning(ravessa::diario, "xdg-email não pôde ser aberto: o relatório vai pelo link de e-mail");
    }
    if (anexo) corpo += QStringLiteral("\n\n") + textos.notaDoAnexo();
    if (qual == Leitor::navegador) {
        escolherNoNavegador(assunto, corpo, anexo, textos);
        return;
    }
    const QUrl url = urlMailto(endereco(), assunto, corpo);
    if (url.isValid()) QDesktopServices::openUrl(url);
    if (anexo) mostrarNoGerenciador(*anexo);
}

QAction* itemDeMenu(QObject* pai) {
    auto* item = new QAction(Textos::atual().itemDeMenu(), pai);
    QObject::connect(item, &QAction::triggered, item, [] { relatar(); });
    return item;
}

}  // namespace tarvelo::Suporte
