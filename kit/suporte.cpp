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
#include <functional>
#include <memory>
#include <utility>

namespace tarvelo::Suporte {

namespace {

// The length is passed explicitly because a string_view need not end in a null byte.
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

// Brings ids to one form for comparison: " Firefox.desktop" becomes "firefox". Trimming comes
// first so that trailing space cannot hide the suffix, and 8 is the length of ".desktop". An id
// that is nothing but the suffix becomes empty, which leitor treats as no handler.
QString semSufixo(QString id) {
    id = id.trimmed().toLower();
    if (id.endsWith(QLatin1String(".desktop"))) id.chop(8);
    return id;
}

// Matches by substring, so a longer id such as "org.mozilla.Thunderbird.desktop" is found through
// "thunderbird".
bool levaAnexo(const QString& id) {
    const QString s = semSufixo(id);
    return std::any_of(clientesComAnexo.begin(), clientesComAnexo.end(),
                       [&](const char* nome) { return s.contains(QLatin1String(nome)); });
}

// Matches the whole id, unlike levaAnexo: "opera" is a browser, but an id that merely contains
// that word is not taken for one.
bool ehNavegador(const QString& id) {
    const QString s = semSufixo(id);
    return std::any_of(navegadores.begin(), navegadores.end(), [&](const char* nome) { return s == QLatin1String(nome); });
}

// The names of the environment variables are searched, not their values, so a matching variable
// counts even when it is set to nothing.
bool execucaoDeTeste() {
    const QStringList nomes = QProcessEnvironment::systemEnvironment().keys();
    return std::any_of(nomes.begin(), nomes.end(), [](const QString& n) { return n.contains(QLatin1String("AUTOTESTE")); });
}

// Milliseconds become seconds with the fraction kept: 1500 ms gives 1.5. Report times and the
// stored mark are compared in this unit.
Instante instanteDe(const QDateTime& data) { return Instante{double(data.toMSecsSinceEpoch()) / 1000.0}; }

// QUrlQuery leaves "+" alone (it is a sub-delimiter) and many readers take it for a space.
QUrl comConsulta(QUrl url, const QList<std::pair<QString, QString>>& itens) {
    QUrlQuery consulta;
    for (const auto& [chave, valor] : itens) consulta.addQueryItem(chave, valor);
    // In the encoded form a space is already "%20", so a "+" still present is a literal one from
    // the text and can be replaced blindly: "a+b c" ends as "a%2Bb%20c". Replacing before the
    // encoding would not work the same way, as the percent sign has a meaning of its own there.
    QString codificada = consulta.query(QUrl::FullyEncoded);
    codificada.replace(u'+', QLatin1String("%2B"));
    url.setQuery(codificada, QUrl::StrictMode);
    return url;
}

// After the user was told there is no browser: the text to paste into any mail.
void semNavegador(const QString& assunto, const QString& corpo, const Textos& textos) {
    const int resposta = Aviso::perguntar(textos.semNavegador(), textos.informacaoSemNavegador(endereco()),
                                          {textos.copiarTexto(), textos.cancelar()}, 1, QMessageBox::Warning);
    // Answers are positions in the button list given above, so 0 is the copy button. Reordering
    // the buttons means changing these comparisons too.
    if (resposta != 0) return;
    QGuiApplication::clipboard()->clear();
    QGuiApplication::clipboard()->setText(textos.textoParaCopiar(endereco(), assunto, corpo));
}

// Offers the mail in the browser or as text for the clipboard. With a report, either choice ends
// in mostrarRelatorio, because neither a web page nor copied text can carry the file; cancelling
// shows nothing more.
void escolherNoNavegador(const QString& assunto, const QString& corpo, const std::optional<QString>& anexo,
                         const Textos& textos) {
    const int resposta =
        Aviso::perguntar(textos.tituloSemApp(endereco()), textos.informacaoDoNavegador(anexo.has_value()),
                         {textos.abrirNoWebmail(), textos.copiarTexto(), textos.cancelar()}, 2);
    if (resposta == 0) {
        // The answer comes after this function has returned, so the callback holds copies of the
        // texts and of the report's path. If the browser did not open, the copy offer comes first
        // and the report is shown after it.
        abrirNoNavegador(urlWebmail(paginaDoWebmail(), endereco(), assunto, corpo),
                         [assunto, corpo, anexo, textos](bool abriu) {
                             if (!abriu) semNavegador(assunto, corpo, textos);
                             if (anexo) mostrarRelatorio(*anexo);
                         });
        return;
    }
    if (resposta != 1) return;
    QGuiApplication::clipboard()->clear();
    QGuiApplication::clipboard()->setText(textos.textoParaCopiar(endereco(), assunto, corpo));
    if (anexo) mostrarRelatorio(*anexo);
}

// The mail, once the two handlers are known.
void prepararMail(const std::optional<QString>& anexo, const std::optional<QString>& email,
                  const std::optional<QString>& navegador) {
    // Picks one of three routes from the two handlers: xdg-email with the file attached, the
    // browser choice, or a mailto link. The first needs both a report and a program known to take
    // attachments; when it cannot be started, the mail falls through to the link.
    const Textos textos = Textos::atual();
    const Informacoes info = Informacoes::doApp();
    const bool erro = anexo.has_value();
    const QString assunto = textos.assunto(info, erro);
    QString corpo = textos.corpo(info, erro);
    const Leitor qual = leitor(email, navegador);

    if (anexo && qual == Leitor::mail) {
        const QString xdgEmail = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
        // --utf8: the texts are UTF-8 whatever the locale says.
        if (!xdgEmail.isEmpty() &&
            QProcess::startDetached(xdgEmail, {QStringLiteral("--utf8"), QStringLiteral("--attach"), *anexo,
                                               QStringLiteral("--subject"), assunto, QStringLiteral("--body"), corpo,
                                               endereco()})) {
            // The file is already in the mail here, so the request to attach it and the window
            // showing where it is are both skipped.
            return;
        }
        qCWarning(ravessa::diario, "xdg-email não pôde ser aberto: o relatório vai pelo link de e-mail");
    }
    // Added after the xdg-email attempt so that a mail with the file attached does not ask for it
    // again. Both remaining routes leave the attaching to the user.
    if (anexo) corpo += QStringLiteral("\n\n") + textos.notaDoAnexo(*anexo);
    if (qual == Leitor::navegador) {
        escolherNoNavegador(assunto, corpo, anexo, textos);
        return;
    }
    // Reached for a mail program not known to take attachments, for a mail without a report, and
    // after a failed xdg-email. The report is shown even when no valid link could be built.
    const QUrl url = urlMailto(endereco(), assunto, corpo);
    if (url.isValid()) QDesktopServices::openUrl(url);
    if (anexo) mostrarRelatorio(*anexo);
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

// With name "App", version "1.2" and build "34", a crash gives "App 1.2 (34) — crash report" in
// English, and a report from the menu ends in "problem".
QString Textos::assunto(const Informacoes& info, bool erro) const {
    const QString tipo = portugues ? (erro ? QStringLiteral("relatório de erro") : QStringLiteral("problema"))
                                   : (erro ? QStringLiteral("crash report") : QStringLiteral("problem"));
    return info.nome + u' ' + info.versao + QStringLiteral(" (") + info.compilacao + QStringLiteral(") — ") + tipo;
}

// Puts the question first, then empty lines for the user's answer, a dash, and the technical
// details below it. `erro` changes just the question; the details are the same for both kinds of
// mail.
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
    // What could not be found out is left out, not shown as a question mark.
    QStringList maquina;
    for (const QString& parte : {info.sistema, info.modelo, info.processador})
        if (!parte.isEmpty()) maquina << parte;
    // When system, model and processor are all empty, the joined text is empty and a blank line
    // stays between the version and the language.
    return abertura + QStringLiteral("\n\n\n\n\u2014\n") + titulo + u'\n' + info.nome + u' ' + info.versao +
           QStringLiteral(" (") + info.compilacao + QStringLiteral(")\n") + maquina.join(QStringLiteral(" · ")) + u'\n' +
           rotuloIdioma + QStringLiteral(": ") + info.idioma;
}

QString Textos::notaDoAnexo(const QString& arquivo) const {
    return (portugues ? QStringLiteral("(Por favor, anexe a este e-mail o arquivo do relatório: %1)")
                      : QStringLiteral("(Please attach the report file to this email: %1)"))
        .arg(arquivo);
}

QString Textos::tituloDoAnexo() const {
    return portugues ? QStringLiteral("Anexe o relatório ao e-mail") : QStringLiteral("Attach the report to the email");
}

QString Textos::informacaoDoAnexo(const QString& arquivo) const {
    return (portugues ? QStringLiteral("O arquivo do relatório está em:\n") : QStringLiteral("The report file is at:\n")) +
           arquivo;
}

QString Textos::copiarCaminho() const { return portugues ? QStringLiteral("Copiar caminho") : QStringLiteral("Copy Path"); }

QString Textos::fechar() const { return portugues ? QStringLiteral("Fechar") : QStringLiteral("Close"); }

QString Textos::semNavegador() const {
    return portugues ? QStringLiteral("Nenhum navegador pôde ser aberto.") : QStringLiteral("No web browser could be opened.");
}

QString Textos::informacaoSemNavegador(const QString& endereco) const {
    return (portugues ? QStringLiteral("Copie o texto e cole num e-mail para %1.")
                      : QStringLiteral("Copy the text and paste it into an email to %1."))
        .arg(endereco);
}

QString Textos::tituloSemApp(const QString& endereco) const {
    return (portugues ? QStringLiteral("Envie o relato para ") : QStringLiteral("Send your report to ")) + endereco;
}

// `erro` means that a report file exists. The window the added sentence promises is the one
// mostrarRelatorio opens after either choice in escolherNoNavegador, so text and flow have to
// change together.
QString Textos::informacaoDoNavegador(bool erro) const {
    if (portugues) {
        QString s = QStringLiteral("O e-mail já está pronto. Abra no Gmail ou copie o texto para colar no seu e-mail.");
        if (erro) s += QStringLiteral(" Anexe também o arquivo do relatório; a janela seguinte mostra onde ele está.");
        return s;
    }
    QString s = QStringLiteral("The email is ready. Open it in Gmail, or copy the text and paste it into your email.");
    if (erro) s += QStringLiteral(" Please also attach the report file; the next window shows where it is.");
    return s;
}

QString Textos::abrirNoWebmail() const {
    return portugues ? QStringLiteral("Abrir no Gmail") : QStringLiteral("Open in Gmail");
}

QString Textos::copiarTexto() const { return portugues ? QStringLiteral("Copiar texto") : QStringLiteral("Copy Text"); }

QString Textos::cancelar() const { return portugues ? QStringLiteral("Cancelar") : QStringLiteral("Cancel"); }

// One plain text holds address, subject and body, because someone pasting it into a mail by hand
// has no link to fill those fields.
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
    // Gathers the real folder, program name and time, then hands over to the overload below, which
    // takes them as arguments and so can run on any folder and clock.
    if (execucaoDeTeste()) return;
    const QString executavel = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // An empty name would reduce the file prefix to "-", which no longer ties a report to this
    // program.
    if (executavel.isEmpty()) return;
    const QString pasta = QString::fromStdString(GravadorDeQuedas::pastaPadrao("tarvelo"));
    verificarQuedaAnterior(defaults, pasta, executavel,
                           instanteDe(QDateTime::currentDateTimeUtc()));
}

// The stored mark separates reports already dealt with from new ones. It is set on the first run
// and moved when a report is about to be offered.
void verificarQuedaAnterior(Armazem& defaults, const QString& pasta, const QString& executavel, Instante agora) {
    const std::optional<Instante> vistoAte = defaults.data(chaveVistoAte);
    if (!vistoAte) {
        // Reports from before the first run are never offered.
        defaults.set(chaveVistoAte, agora);
        return;
    }
    const QStringList relatorios = relatoriosDeErro(pasta, executavel, *vistoAte);
    // With nothing new the mark stays put, so the search keeps reaching back to the last offer or
    // to the first run.
    if (relatorios.isEmpty()) return;
    // The list runs from oldest to newest, so the last is the most recent crash. Earlier ones in
    // it are passed over for good, since the mark moves beyond them too.
    const QString relatorio = relatorios.back();
    // The mark moves before the question is asked: whatever the answer, or if the program ends
    // before the alert appears, the same report is not offered again at the next launch.
    defaults.set(chaveVistoAte, agora);
    qCInfo(ravessa::diario, "relatório de erro encontrado: %s", qUtf8Printable(QFileInfo(relatorio).fileName()));
    // The alert waits for the event loop, so the caller can finish first. The path is captured by
    // value because the local variable is gone by then.
    QTimer::singleShot(0, qApp, [relatorio] {
        const Textos textos = Textos::atual();
        const int resposta = Aviso::perguntar(textos.tituloDoAviso(Informacoes::doApp().nome), textos.informacaoDoAviso(),
                                              {textos.enviarRelatorio(), textos.agoraNao()}, 1, QMessageBox::Warning);
        if (resposta == 0) relatar(relatorio);
    });
}

// Returns the paths of this program's error reports changed after `depoisDe`, oldest first. A
// folder that is missing or unreadable lists nothing and gives an empty result.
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
        // A digit must follow the prefix, which keeps out programs whose name merely starts the
        // same way: for "app", the file "app-2024.ips" passes, while "app-helper-2024.ips" has "h"
        // at position 4 and is skipped. The size test keeps at() inside the string.
        if (nome.size() <= prefixo.size() || !nome.at(prefixo.size()).isDigit()) continue;
        const QDateTime modificado = item.lastModified();
        if (!modificado.isValid()) continue;
        const Instante quando = instanteDe(modificado);
        // The comparison is strict: a report changed exactly at the mark counts as already seen.
        if (!(quando > depoisDe)) continue;
        // This test comes last because it opens and parses the file; the name and date tests need
        // no reading.
        if (!eErro(item.absoluteFilePath())) continue;
        achados.append({item.absoluteFilePath(), quando});
    }
    // Reports with equal times keep the order of the folder listing, so the choice of the last one
    // does not vary between runs.
    std::stable_sort(achados.begin(), achados.end(),
                     [](const Achado& a, const Achado& b) { return a.modificado < b.modificado; });
    QStringList caminhos;
    for (const Achado& a : achados) caminhos.append(a.caminho);
    return caminhos;
}

// Decides from the first line alone, which has to be a complete JSON object. An unreadable or
// empty file, or one whose first line does not fit in the 4096 bytes read, is not counted as an
// error report.
bool eErro(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QByteArray inicio = f.read(4096);
    f.close();
    // Whatever follows the first line must be cut off, since the JSON parser rejects text after
    // the end of the object.
    if (const qsizetype fim = inicio.indexOf('\n'); fim >= 0) inicio.truncate(fim);
    QJsonParseError erro{};
    const QJsonDocument documento = QJsonDocument::fromJson(inicio, &erro);
    if (erro.error != QJsonParseError::NoError || !documento.isObject()) return false;
    const QJsonValue tipo = documento.object().value(QLatin1String("bug_type"));
    // The value must be a string: a bare number 309 in the JSON would not match.
    return tipo.isString() && tipo.toString() == QLatin1String("309");
}

// --- the mail ------------------------------------------------------------------------------

Leitor leitor(const std::optional<QString>& email, const std::optional<QString>& navegador) {
    // The order of the tests matters. No usable mail handler means the browser; a program that
    // takes attachments wins next, before the browser tests; what none of the tests recognises
    // gets an ordinary mailto link.
    if (!email || semSufixo(*email).isEmpty()) return Leitor::navegador;
    if (levaAnexo(*email)) return Leitor::mail;
    // The same program answering for mail and for web pages is taken for a browser, which also
    // covers browsers absent from the list above.
    if (navegador && semSufixo(*navegador) == semSufixo(*email)) return Leitor::navegador;
    return ehNavegador(*email) ? Leitor::navegador : Leitor::outro;
}

// Asks xdg-mime which program handles `esquema` and passes its desktop id to `depois`, once. Every
// failure, from a missing tool to an empty answer, arrives as nullopt, so the caller has one case
// to handle.
void aplicativoPara(const QString& esquema, std::function<void(const std::optional<QString>&)> depois) {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) {
        // Even without the tool the answer is delayed to the event loop, so `depois` does not run
        // inside the caller's own call.
        QTimer::singleShot(0, qApp, [depois = std::move(depois)] { depois(std::nullopt); });
        return;
    }
    auto* processo = new QProcess(qApp);
    processo->setStandardInputFile(QProcess::nullDevice());
    // Both signal handlers hold a copy of `uma`. Sharing the callback lets them see the same
    // emptied state once one of them has answered.
    auto responder = std::make_shared<std::function<void(const std::optional<QString>&)>>(std::move(depois));
    const auto uma = [responder, processo](const std::optional<QString>& id) {
        // The callback is taken out before it is called, so a second signal finds it empty and
        // does nothing.
        if (*responder) std::exchange(*responder, nullptr)(id);
        processo->deleteLater();
    };
    QObject::connect(processo, &QProcess::finished, processo, [processo, uma](int codigo, QProcess::ExitStatus como) {
        // A process killed at the time limit also ends here: its exit is not a normal one, so it
        // answers nullopt.
        if (como != QProcess::NormalExit || codigo != 0) return uma(std::nullopt);
        // mimeapps.list may list several, best first.
        const QString primeiro =
            QString::fromUtf8(processo->readAllStandardOutput()).trimmed().section(u';', 0, 0).trimmed();
        // For example, the output "evolution.desktop;kmail.desktop" gives "evolution.desktop", and
        // blank output gives nullopt.
        uma(primeiro.isEmpty() ? std::nullopt : std::optional(primeiro));
    });
    QObject::connect(processo, &QProcess::errorOccurred, processo, [uma](QProcess::ProcessError e) {
        // A process that failed to start emits no finished signal, so it is answered here. Other
        // errors are left alone, since a crash still reaches the handler above.
        if (e == QProcess::FailedToStart) uma(std::nullopt);
    });
    // A broken setup can keep xdg-mime busy for seconds: after 3 the handler counts as unknown.
    QTimer::singleShot(3000, processo, [processo] { processo->kill(); });
    // Started after the signals are connected, so that an immediate failure is not missed.
    processo->start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/") + esquema});
}

// Opens `url` and tells `depois`, once, whether that seems to have worked. The first of three
// events decides: xdg-open exits, it cannot be started, or 3 seconds pass with it still running,
// which counts as success.
void abrirNoNavegador(const QUrl& url, std::function<void(bool)> depois) {
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) {
        // Qt looks for a browser its own way; false when it finds none.
        const bool abriu = QDesktopServices::openUrl(url);
        QTimer::singleShot(0, qApp, [depois = std::move(depois), abriu] { depois(abriu); });
        return;
    }
    // No parent: xdg-open may wait on the browser it started, which must not end with us.
    auto* processo = new QProcess;
    processo->setStandardInputFile(QProcess::nullDevice());
    // Nothing here reads the output of xdg-open, so it goes straight to this program's own
    // streams, where its messages can still be seen.
    processo->setProcessChannelMode(QProcess::ForwardedChannels);
    auto responder = std::make_shared<std::function<void(bool)>>(std::move(depois));
    // Unlike its namesake in aplicativoPara, this does not delete the process: after the 3-second
    // answer xdg-open may still be running, and destroying a running QProcess kills it. The exit
    // and failed-start handlers do the deleting.
    const auto uma = [responder](bool abriu) {
        if (*responder) std::exchange(*responder, nullptr)(abriu);
    };
    QObject::connect(processo, &QProcess::finished, processo, [processo, uma](int codigo, QProcess::ExitStatus como) {
        if (como != QProcess::NormalExit || codigo != 0)
            qCWarning(ravessa::diario, "xdg-open não abriu o navegador (código %d)", codigo);
        // An exit later than 3 seconds changes nothing for the caller, who has been answered
        // already; a bad code is still logged and the object still freed.
        uma(como == QProcess::NormalExit && codigo == 0);
        processo->deleteLater();
    });
    QObject::connect(processo, &QProcess::errorOccurred, processo, [processo, uma](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart) return;
        uma(false);
        processo->deleteLater();
    });
    // Still running: it waits on the browser it opened.
    QTimer::singleShot(3000, processo, [uma] { uma(true); });
    // The encoded form is passed so that "%2B" and "%20" reach the browser as comConsulta wrote
    // them.
    processo->start(xdgOpen, {url.toString(QUrl::FullyEncoded)});
}

// The address is the path of the link, giving "mailto:ADDRESS?subject=...&body=...".
QUrl urlMailto(const QString& endereco, const QString& assunto, const QString& corpo) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(endereco);
    return comConsulta(url, {{QStringLiteral("subject"), assunto}, {QStringLiteral("body"), corpo}});
}

// The query is set as a whole, so any query already present in `pagina` is replaced, not extended.
QUrl urlWebmail(const QString& pagina, const QString& endereco, const QString& assunto, const QString& corpo) {
    return comConsulta(QUrl(pagina), {{QStringLiteral("view"), QStringLiteral("cm")},
                                      {QStringLiteral("fs"), QStringLiteral("1")},
                                      {QStringLiteral("to"), endereco},
                                      {QStringLiteral("su"), assunto},
                                      {QStringLiteral("body"), corpo}});
}

// Asks the desktop's file manager over D-Bus to show the file itself. Without a session bus, or
// when the call fails, it opens the containing folder instead.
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
    // The call does not block the interface. A missing service or no reply within 5000 ms comes
    // back as an error, which leads to the folder.
    auto* espera = new QDBusPendingCallWatcher(sessao.asyncCall(pedido, 5000), qApp);
    QObject::connect(espera, &QDBusPendingCallWatcher::finished, qApp, [pasta](QDBusPendingCallWatcher* chamada) {
        if (chamada->isError()) QDesktopServices::openUrl(pasta);
        // The watcher belongs to the application object, so without this each call would leave one
        // behind until exit.
        chamada->deleteLater();
    });
}

// The file manager is asked without waiting for its answer, and the alert then gives the path in
// words, so the user can find the file even if no window opens.
void mostrarRelatorio(const QString& arquivo) {
    mostrarNoGerenciador(arquivo);
    const Textos textos = Textos::atual();
    const int resposta = Aviso::perguntar(textos.tituloDoAnexo(), textos.informacaoDoAnexo(arquivo),
                                          {textos.copiarCaminho(), textos.fechar()}, 1);
    if (resposta != 0) return;
    QGuiApplication::clipboard()->clear();
    QGuiApplication::clipboard()->setText(arquivo);
}

void relatar(const std::optional<QString>& anexo) {
    // Both handlers are asked at once and the mail is prepared when both have answered: the
    // interface goes on meanwhile.
    struct Respostas {
        std::optional<QString> email;
        std::optional<QString> navegador;
        // Must equal the number of aplicativoPara calls below: with a lower count prepararMail
        // would run before all answers are in, with a higher one it would not run at all.
        int faltam = 2;
    };
    // The answers arrive after this function has returned, in either order, so the callbacks share
    // ownership of them.
    auto respostas = std::make_shared<Respostas>();
    const auto continuar = [respostas, anexo] {
        if (--respostas->faltam == 0) prepararMail(anexo, respostas->email, respostas->navegador);
    };
    aplicativoPara(QStringLiteral("mailto"), [respostas, continuar](const std::optional<QString>& id) {
        // Stored before the count goes down, because the last answer to arrive triggers
        // prepararMail, which reads both.
        respostas->email = id;
        continuar();
    });
    aplicativoPara(QStringLiteral("https"), [respostas, continuar](const std::optional<QString>& id) {
        respostas->navegador = id;
        continuar();
    });
}

QAction* itemDeMenu(QObject* pai) {
    // The label is fixed at creation in the language then installed; a later change of language
    // needs a new item.
    auto* item = new QAction(Textos::atual().itemDeMenu(), pai);
    // No report is passed, so this leads to the "problem" texts and attaches nothing.
    QObject::connect(item, &QAction::triggered, item, [] { relatar(); });
    return item;
}

}  // namespace tarvelo::Suporte
