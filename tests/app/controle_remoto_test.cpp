// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/controle_remoto.h"
#include "kit/executavel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tarvelo {
namespace {

// Exercises the control socket from both ends: a ControleRemoto serves in the test while the
// command line, or a peer sending raw bytes, talks to it. Server and client share one process, so
// the client runs on its own thread while the test thread turns the event loop that answers it.
// executar covers the way from arguments to exit code and printed text; conversar covers the bytes
// on the wire, including requests that the command would not send. The fixture gives each test a
// private runtime folder, and with it a socket path of its own. Handlers must be registered and
// escutar must succeed before a client is started.
struct Saida {
    // Empty when the command line asks for nothing and the application should start. Otherwise the
    // exit status: 0 for success, 1 for a failed command or no instance, 2 for wrong usage.
    std::optional<int> codigo;
    std::string saida;
    std::string erros;
};

// The client blocks while it waits for the reply, so it runs on a thread of its own while this
// thread keeps the server's event loop turning.
template <typename F>
auto enquantoOServidorAtende(F funcao) {
    // The async policy is essential. A deferred call would never become ready in the loop below
    // and would then run inside get on this thread, where nobody would be left to turn the event
    // loop.
    auto futuro = std::async(std::launch::async, std::move(funcao));
    // Bounds how long the event loop is turned, not the call itself: get still waits for the
    // function to return.
    const QDeadlineTimer prazo(10000);
    // A wait of zero seconds only asks whether the result is there, so the loop goes straight back
    // to serving.
    while (futuro.wait_for(std::chrono::seconds(0)) != std::future_status::ready && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return futuro.get();
}

Saida executar(std::vector<std::string> argumentos) {
    // The arguments are copied into the thread's function, which is mutable because it adds the
    // program name and hands out writable pointers to the strings.
    return enquantoOServidorAtende([argumentos]() mutable {
        argumentos.insert(argumentos.begin(), "tarvelo");
        std::vector<char*> argv;
        // The pointers go straight into the strings, so the program name has to be inserted before
        // this; a later insert could move them and leave the pointers dangling.
        for (auto& a : argumentos) argv.push_back(a.data());
        std::ostringstream saida, erros;
        const auto codigo = tratarLinhaDeComando(int(argv.size()), argv.data(), saida, erros);
        return Saida{codigo, saida.str(), erros.str()};
    });
}

// fechadaPeloServidor stays false when the connection fails or the server falls silent, so a test
// that expects it to be true also proves that the server was reached.
struct Conversa {
    std::string recebido;
    bool fechadaPeloServidor = false;
};

// A peer speaking raw bytes, as a foreign or broken client would.
Conversa conversar(const std::string& enviar) {
    // Worked out before the thread starts, so the environment is read on the test's own thread.
    const std::string caminho = ControleRemoto::caminho().toStdString();
    return enquantoOServidorAtende([caminho, enviar] {
        Conversa c;
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un endereco{};
        endereco.sun_family = AF_UNIX;
        // Copies at most one byte less than the field holds. The structure was zeroed above, so
        // the path always ends in a null byte.
        caminho.copy(endereco.sun_path, sizeof endereco.sun_path - 1);
        if (connect(fd, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0) {
            close(fd);
            return c;
        }
        // The server may close while we still write a huge line; that is the expected outcome.
        for (std::size_t feito = 0; feito < enviar.size();) {
            // MSG_NOSIGNAL turns a write to a closed socket into an error; without it SIGPIPE
            // would end the whole test program. send may also take only part of the data, hence
            // the loop.
            const auto n = send(fd, enviar.data() + feito, enviar.size() - feito, MSG_NOSIGNAL);
            if (n <= 0) break;
            feito += std::size_t(n);
        }
        pollfd p{fd, POLLIN, 0};
        char bloco[4096];
        // Reads until the server closes, with up to 5 s of waiting for each piece. Running out of
        // time ends the loop with fechadaPeloServidor still false.
        while (poll(&p, 1, 5000) > 0) {
            const auto n = recv(fd, bloco, sizeof bloco, 0);
            // Zero is an orderly close. A negative result counts as one too, because a server that
            // closes with bytes still unread can make the client see a reset.
            if (n <= 0) {
                c.fechadaPeloServidor = true;
                break;
            }
            c.recebido.append(bloco, std::size_t(n));
        }
        close(fd);
        return c;
    });
}

// Each test has its own temporary runtime folder, so a socket left by one test, or a Tarvelo
// running on the same machine, cannot answer for another.
class ControleRemotoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Static because QCoreApplication keeps referring to argc and argv for as long as it
        // lives.
        static int argc = 1;
        static char nome[] = "tarvelo_testes_controle";
        static char* argv[] = {nome, nullptr};
        // Qt allows one application object per process, so one that already exists is used as it
        // is.
        if (QCoreApplication::instance() == nullptr) new QCoreApplication(argc, argv);
    }

    void SetUp() override {
        ASSERT_TRUE(pasta_.isValid());
        // ControleRemoto::caminho uses the runtime folder only if it is closed to others. With a
        // looser mode the tests would fall back to the shared place under /tmp.
        ASSERT_EQ(chmod(QFile::encodeName(pasta_.path()).constData(), 0700), 0);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(pasta_.path()));
    }

    void TearDown() override { qunsetenv("XDG_RUNTIME_DIR"); }

    QTemporaryDir pasta_;
};

TEST_F(ControleRemotoTest, EstadoPrintsTheInstancesReplyAsOneCompactLine) {
    ControleRemoto controle;
    // QJsonObject keeps its keys sorted, so camadas is printed before ligado although it is given
    // second.
    controle.registrar("estado", [] { return QJsonObject{{"ligado", true}, {"camadas", 2}}; });
    ASSERT_TRUE(controle.escutar());

    const Saida s = executar({"--estado"});
    EXPECT_EQ(s.codigo, 0);
    EXPECT_EQ(s.saida, "{\"camadas\":2,\"ligado\":true}\n");
    EXPECT_EQ(s.erros, "");
}

TEST_F(ControleRemotoTest, EveryCommandRunsOnceAndPrintsTheStateItLeftAsOneCompactLine) {
    ControleRemoto controle;
    std::vector<std::string> feitos;
    // Counts how often alternar has run; an odd count means on. Running the command twice would
    // show up as the wrong state.
    int ligado = 0;
    const auto estado = [&ligado] { return QJsonObject{{"ligado", ligado % 2 == 1}}; };
    // These are the names on the wire, which are not always the option without its dashes:
    // --boas-vindas asks for boasVindas and --abrir-ao-iniciar for abrirAoIniciar, while
    // ajustar-teclas keeps its hyphen.
    for (const char* comando : {"alternar", "desenhar", "ampliar", "teclas", "ajustar-teclas", "relatar", "procurar-atualizacoes",
                                "pausa", "menu", "estado", "boasVindas", "abrirAoIniciar"}) {
        // comando is captured by value because the loop variable is gone by the time the handler
        // runs.
        controle.registrar(comando, [&, comando] {
            feitos.emplace_back(comando);
            if (std::string_view(comando) == "alternar") ++ligado;
            return QJsonValue(estado());
        });
    }
    for (const char* comando : {"cronometro", "idioma"}) {
        // A handler with a parameter may be called with an argument or without one; the ones above
        // refuse any argument.
        controle.registrar(comando, [&, comando](const std::optional<QString>& argumento) {
            feitos.push_back(std::string(comando) + (argumento ? " " + argumento->toStdString() : std::string()));
            return QJsonValue(estado());
        });
    }
    ASSERT_TRUE(controle.escutar());

    const std::vector<std::pair<std::vector<std::string>, std::string>> casos{
        {{"--alternar"}, "alternar"},
        {{"--desenhar"}, "desenhar"},
        {{"--ampliar"}, "ampliar"},
        {{"--teclas"}, "teclas"},
        {{"--ajustar-teclas"}, "ajustar-teclas"},
        {{"--relatar"}, "relatar"},
        {{"--procurar-atualizacoes"}, "procurar-atualizacoes"},
        {{"--cronometro"}, "cronometro"},
        {{"--cronometro", "5"}, "cronometro 5"},
        {{"--pausa"}, "pausa"},
        {{"--menu"}, "menu"},
        {{"--estado"}, "estado"},
        {{"--boas-vindas"}, "boasVindas"},
        {{"--idioma"}, "idioma"},
        {{"--idioma", "ingles"}, "idioma ingles"},
        {{"--abrir-ao-iniciar"}, "abrirAoIniciar"},
    };
    for (const auto& [argumentos, feito] : casos) {
        SCOPED_TRACE(argumentos[0]);
        // Emptied for each case, so the comparison proves that the command ran exactly once and
        // that no other ran.
        feitos.clear();
        const Saida s = executar(argumentos);
        EXPECT_EQ(s.codigo, 0);
        EXPECT_EQ(feitos, std::vector<std::string>{feito});
        // --alternar comes first and already prints true: the state after the command, not before.
        // No later case changes the count, so they print true as well.
        EXPECT_EQ(s.saida, ligado % 2 == 1 ? "{\"ligado\":true}\n" : "{\"ligado\":false}\n");
        EXPECT_EQ(s.erros, "");
    }
}

TEST_F(ControleRemotoTest, ALateReplyReachesTheClientAndAPathArrivesAbsolute) {
    ControleRemoto controle;
    std::optional<QString> recebido;
    // Answered from a later turn of the event loop, as work finished off the main thread is.
    controle.registrarAdiado("salvar-desenho", [&](const std::optional<QString>& caminho, ControleRemoto::Responder r) {
        recebido = caminho;
        // Both captures are copies, because the handler's parameters are gone when the timer fires
        // 50 ms later.
        QTimer::singleShot(50, [r, caminho] {
            if (caminho && caminho->endsWith(QStringLiteral("falha.png")))
                r(ControleRemoto::erro(QStringLiteral("cannot save %1").arg(*caminho)));
            else
                r(QJsonObject{{"salvo", caminho ? QJsonValue(*caminho) : QJsonValue(QJsonValue::Null)}});
        });
    });
    ASSERT_TRUE(controle.escutar());

    const Saida sem = executar({"--salvar-desenho"});
    EXPECT_EQ(sem.codigo, 0);
    // No argument arrives as none, not as an empty path.
    EXPECT_EQ(recebido, std::nullopt);
    EXPECT_EQ(sem.saida, "{\"salvo\":null}\n");

    // The instance runs in another folder: a relative path is the client's.
    const Saida relativo = executar({"--salvar-desenho", "quadro.png"});
    // Both ends share one working folder here, so this shows that the path arrives absolute, not
    // by itself which side resolved it.
    const QString esperado = QDir::current().absoluteFilePath(QStringLiteral("quadro.png"));
    EXPECT_EQ(relativo.codigo, 0);
    EXPECT_EQ(recebido, esperado);
    EXPECT_NE(relativo.saida.find(esperado.toStdString()), std::string::npos) << relativo.saida;

    const Saida falha = executar({"--salvar-desenho", "/tmp/falha.png"});
    // An error reply becomes exit status 1 with the message on the error stream, leaving standard
    // output empty for scripts that read it.
    EXPECT_EQ(falha.codigo, 1);
    EXPECT_EQ(falha.saida, "");
    EXPECT_EQ(falha.erros, "tarvelo: cannot save /tmp/falha.png\n");

    // Refused as wrong usage before any file is considered, hence 2 and not 1.
    EXPECT_EQ(executar({"--salvar-desenho", "a.png", "b.png"}).codigo, 2);
}

// The command reads the reply without Qt: what it prints must be what Qt would print.
TEST_F(ControleRemotoTest, TheCommandPrintsAnyReplyExactlyAsQtWritesItAndArgumentsArriveIntact) {
    // Holds values that are easy to write differently: quotes and control characters that need
    // escapes, a character outside the basic plane, U+2028, exponents, integers beyond 32 bits,
    // and empty containers.
    const QJsonObject estado{
        {"texto", QString::fromUtf8("aspas \" barra \\ / nova\nlinha\ttab \x01 ç ✓ 😀 \u2028")},
        {"numeros", QJsonArray{0, -1, 0.1, 1.5e300, -2.5e-7, 9007199254740993.0, qint64(123456789012)}},
        {"aninhado", QJsonObject{{"lista", QJsonArray{QJsonObject{}, QJsonArray{}, QJsonValue::Null, false}}}},
        {"vazio", ""},
    };
    ControleRemoto controle;
    controle.registrar("estado", [&] { return estado; });
    std::optional<QString> recebido;
    controle.registrar("cronometro", [&](const std::optional<QString>& argumento) {
        recebido = argumento;
        // The message itself has quotes and a line break, so the check below shows that the
        // command prints it decoded and not as JSON text.
        if (argumento == QString::fromUtf8("recusa ç")) return ControleRemoto::erro(QString::fromUtf8("não \"pode\"\n✓"));
        return QJsonValue(estado);
    });
    ASSERT_TRUE(controle.escutar());

    const std::string esperado = QJsonDocument(estado).toJson(QJsonDocument::Compact).toStdString() + "\n";
    EXPECT_EQ(executar({"--estado"}).saida, esperado);
    // The last argument is empty but present. If it were dropped on the way, recebido would hold
    // none, and that is not equal to an empty string.
    for (const std::string argumento : {"5", "a \"b\" \\ c", "ç ✓ 😀", "linha\nnova\t\x01", ""}) {
        SCOPED_TRACE(argumento);
        EXPECT_EQ(executar({"--cronometro", argumento}).saida, esperado);
        EXPECT_EQ(recebido, QString::fromStdString(argumento));
    }
    // Bytes that are no UTF-8 arrive as Qt would have read them from the command line.
    executar({"--cronometro", "a\xff"});
    EXPECT_EQ(recebido, QString::fromLocal8Bit("a\xff"));

    const Saida recusa = executar({"--cronometro", "recusa ç"});
    EXPECT_EQ(recusa.codigo, 1);
    EXPECT_EQ(recusa.erros, "tarvelo: não \"pode\"\n✓\n");
}

TEST_F(ControleRemotoTest, ReplyThatIsNoObjectTravelsWrapped) {
    ControleRemoto controle;
    controle.registrar("alternar", [] { return QJsonValue(true); });
    ASSERT_TRUE(controle.escutar());

    // A bare value is put under resultado, so the client receives an object whatever the handler
    // returns.
    EXPECT_EQ(conversar("{\"comando\": \"alternar\"}\n").recebido, "{\"resultado\":true}\n");
}

TEST_F(ControleRemotoTest, UnknownCommandGetsAnErrorReply) {
    ControleRemoto controle;
    controle.registrar("estado", [] { return QJsonObject{}; });
    ASSERT_TRUE(controle.escutar());

    // One request per connection: the server answers, even with an error, and then closes.
    const Conversa c = conversar("{\"comando\": \"desenhar\"}\n");
    EXPECT_EQ(c.recebido, "{\"erro\":\"comando desconhecido: desenhar\"}\n");
    EXPECT_TRUE(c.fechadaPeloServidor);
}

TEST_F(ControleRemotoTest, JunkOrOversizedRequestsAreDisconnectedWithoutReply) {
    ControleRemoto controle;
    controle.registrar("estado", [] { return QJsonObject{{"ligado", false}}; });
    ASSERT_TRUE(controle.escutar());

    // None of these may get an answer. Without a line end the huge line can never be complete, so
    // the server has to give up on its size. The 8000 spaces are valid before a JSON value, which
    // leaves the length as the only ground for refusing the last request.
    const std::vector<std::pair<const char*, std::string>> casos{
        {"not JSON", "estado\n"},
        {"a JSON array", "[\"estado\"]\n"},
        {"a command that is no string", "{\"comando\": 5}\n"},
        {"an object without command", "{\"pedido\": \"estado\"}\n"},
        {"a huge line without end", std::string(100000, 'a')},
        {"a valid command after a huge prefix", std::string(8000, ' ') + "{\"comando\": \"estado\"}\n"},
    };
    for (const auto& [nome, pedido] : casos) {
        SCOPED_TRACE(nome);
        const Conversa c = conversar(pedido);
        EXPECT_EQ(c.recebido, "");
        EXPECT_TRUE(c.fechadaPeloServidor);
    }
    // Still serving after all that.
    EXPECT_EQ(executar({"--estado"}).saida, "{\"ligado\":false}\n");
}

TEST_F(ControleRemotoTest, InstanceReplyingWithAnErrorFailsTheClient) {
    ControleRemoto controle;  // knows no command at all, like an older build
    ASSERT_TRUE(controle.escutar());

    // The request travels correctly but the instance does not know the command, so this is a
    // failure, 1, and not wrong usage, 2.
    const Saida s = executar({"--estado"});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(s.saida, "");
    EXPECT_NE(s.erros.find("comando desconhecido: estado"), std::string::npos);
}

TEST_F(ControleRemotoTest, CommandLineWithoutAnInstance) {
    // An empty naSaida or nosErros means that the stream must be empty; other text only has to
    // occur somewhere in it, which leaves the wording around it free.
    struct Caso {
        const char* nome;
        std::vector<std::string> argumentos;
        std::optional<int> codigo;
        const char* naSaida;
        const char* nosErros;
    };
    // Since nothing is listening, the codes also show the order of the checks: a correct option
    // ends in 1 for want of an instance, while a wrong number of arguments gives 2, so it is
    // noticed before any connection is needed.
    const std::vector<Caso> casos{
        {"no arguments start the application", {}, std::nullopt, "", ""},
        {"help in Portuguese", {"--ajuda"}, 0, "--estado", ""},
        {"help in English", {"--help"}, 0, "--alternar", ""},
        {"help as -h", {"-h"}, 0, "--desenhar", ""},
        {"version", {"--version"}, 0, "tarvelo 0.", ""},
        {"no instance running", {"--estado"}, 1, "", "Tarvelo is not running.\n"},
        {"no instance to switch", {"--alternar"}, 1, "", "Tarvelo is not running.\n"},
        {"unknown option", {"--voar"}, 2, "", "unknown option --voar"},
        {"a Qt option is no option of ours", {"-platform"}, 2, "", "Usage: tarvelo"},
        {"one option at a time", {"--estado", "--alternar"}, 2, "", "tarvelo: --estado takes no argument\n"},
        {"an option without argument refuses one", {"--alternar", "15"}, 2, "", "tarvelo: --alternar takes no argument\n"},
        {"an option with one argument refuses a second",
         {"--cronometro", "5", "6"},
         2,
         "",
         "tarvelo: --cronometro takes one argument, [MINUTES|progressivo|parar], not 2\n"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const Saida s = executar(caso.argumentos);
        EXPECT_EQ(s.codigo, caso.codigo);
        if (*caso.naSaida == '\0')
            EXPECT_EQ(s.saida, "");
        else
            EXPECT_NE(s.saida.find(caso.naSaida), std::string::npos) << s.saida;
        if (*caso.nosErros == '\0')
            EXPECT_EQ(s.erros, "");
        else
            EXPECT_NE(s.erros.find(caso.nosErros), std::string::npos) << s.erros;
    }
}

TEST_F(ControleRemotoTest, TheGnomeExtensionInstallsForTheUserWithoutAnInstanceAndSaysWhatComesNext) {
    QTemporaryDir dados;
    ASSERT_TRUE(dados.isValid());
    const QByteArray antes = qgetenv("XDG_DATA_HOME");
    // Sends the installation into a temporary folder; without this it would write into the data
    // folder of whoever runs the tests.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dados.path()));
    const Saida s = executar({"--instalar-extensao"});
    // The second run meets the files of the first and has to succeed as well.
    const Saida deNovo = executar({"--instalar-extensao"});
    // Put back before the first check, because a failed ASSERT leaves the function at once and
    // later tests would inherit the temporary path.
    qputenv("XDG_DATA_HOME", antes);

    EXPECT_EQ(s.codigo, 0) << s.erros;
    EXPECT_EQ(s.erros, "");
    const QString pasta = dados.path() + QStringLiteral("/gnome-shell/extensions/tarvelo@sorvanta.com");
    EXPECT_NE(s.saida.find(pasta.toStdString()), std::string::npos) << s.saida;
    EXPECT_NE(s.saida.find("Log out and log in again"), std::string::npos) << s.saida;
    EXPECT_NE(s.saida.find("gnome-extensions enable tarvelo@sorvanta.com"), std::string::npos) << s.saida;
    for (const char* nome : {"metadata.json", "extension.js", "servico.js"}) {
        QFile f(pasta + QLatin1Char('/') + QLatin1String(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        // A rough floor that catches an empty or cut-off file without tying the test to its
        // contents.
        EXPECT_GT(f.size(), 100) << nome;
    }
    QFile metadados(pasta + QStringLiteral("/metadata.json"));
    ASSERT_TRUE(metadados.open(QIODevice::ReadOnly));
    // GNOME Shell loads an extension only if the uuid in its metadata equals the name of its
    // folder.
    EXPECT_EQ(QJsonDocument::fromJson(metadados.readAll()).object().value(QStringLiteral("uuid")).toString(),
              QStringLiteral("tarvelo@sorvanta.com"));
    // Over a copy already there: the same files again.
    EXPECT_EQ(deNovo.codigo, 0) << deNovo.erros;
}

TEST_F(ControleRemotoTest, ArgumentsTravelToTheCommandAndABadOneIsAUsageError) {
    ControleRemoto controle;
    std::vector<std::optional<QString>> recebidos;
    controle.registrar("ajustar", [&recebidos](const std::optional<QString>& argumento) {
        recebidos.push_back(argumento);
        // Both replies carry erro, but argumentoInvalido adds uso, which lets a bad argument be
        // told from a command that failed.
        if (argumento && *argumento == "zero") return ControleRemoto::argumentoInvalido("no zero here");
        if (argumento && *argumento == "falha") return ControleRemoto::erro("could not");
        return QJsonValue(true);
    });
    controle.registrar("estado", [] { return QJsonObject{}; });
    ASSERT_TRUE(controle.escutar());

    EXPECT_EQ(conversar("{\"comando\": \"ajustar\", \"argumento\": \"15\"}\n").recebido,
              "{\"resultado\":true}\n");
    EXPECT_EQ(conversar("{\"comando\": \"ajustar\"}\n").recebido, "{\"resultado\":true}\n");
    EXPECT_EQ(conversar("{\"comando\": \"ajustar\", \"argumento\": \"zero\"}\n").recebido,
              "{\"erro\":\"no zero here\",\"uso\":true}\n");
    // Stops the test here if a call is missing, as the next lines index into the vector.
    ASSERT_EQ(recebidos.size(), 3u);
    EXPECT_EQ(recebidos[0], QString("15"));
    EXPECT_EQ(recebidos[1], std::nullopt);

    // An argument that is no string is no request of ours; a command without arguments refuses one.
    const Conversa numero = conversar("{\"comando\": \"ajustar\", \"argumento\": 15}\n");
    // Dropped like junk, without an answer, and the count of calls stays at 3: the handler never
    // sees it.
    EXPECT_EQ(numero.recebido, "");
    EXPECT_EQ(recebidos.size(), 3u);
    // estado was registered with a handler that takes no parameter, so the refusal comes from the
    // server and not from the handler.
    EXPECT_EQ(conversar("{\"comando\": \"estado\", \"argumento\": \"x\"}\n").recebido,
              "{\"erro\":\"estado takes no argument\",\"uso\":true}\n");
}

TEST_F(ControleRemotoTest, SecondInstanceDoesNotTakeOverALiveSocket) {
    ControleRemoto primeira;
    primeira.registrar("estado", [] { return QJsonObject{{"quem", "primeira"}}; });
    ASSERT_TRUE(primeira.escutar());

    ControleRemoto segunda;
    segunda.registrar("estado", [] { return QJsonObject{{"quem", "segunda"}}; });
    // The second one must fail and also leave the socket file alone; the request below proves that
    // the first can still be reached through it.
    EXPECT_FALSE(segunda.escutar());
    EXPECT_EQ(executar({"--estado"}).saida, "{\"quem\":\"primeira\"}\n");
}

TEST_F(ControleRemotoTest, SocketLeftByADeadInstanceIsReplaced) {
    // bind does not create folders, so the socket's folder is made by hand, with the private mode.
    ASSERT_EQ(mkdir(QFile::encodeName(pasta_.path() + "/tarvelo").constData(), 0700), 0);
    const std::string caminho = ControleRemoto::caminho().toStdString();
    const int morto = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    caminho.copy(endereco.sun_path, sizeof endereco.sun_path - 1);
    // Binding creates the socket file, and closing does not remove it, which is just what an
    // instance that died leaves behind.
    ASSERT_EQ(bind(morto, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0);
    close(morto);  // the file stays, nobody listens

    ControleRemoto controle;
    controle.registrar("estado", [] { return QJsonObject{{"ligado", true}}; });
    // The file alone must not pass for a live instance, or no new one could start after a crash.
    ASSERT_TRUE(controle.escutar());
    EXPECT_EQ(executar({"--estado"}).codigo, 0);
}

TEST_F(ControleRemotoTest, TheServingCopyIsKnownByTheKernelsPidAndTellsWhichProgramItIs) {
    EXPECT_FALSE(enquantoOServidorAtende([] { return copiaQueResponde(); })) << "nobody serves";

    // Builds the part of an estado reply that identifies a copy: its pid and, under servicos, the
    // identity of its executable.
    const auto comIdentidade = [](qint64 pid, const QString& identidade) {
        return QJsonObject{{"pid", pid},
                           {"servicos", QJsonObject{{"executavel", QJsonObject{{"identidade", identidade}}}}}};
    };
    QJsonObject resposta = comIdentidade(getpid(), identidadeDoExecutavel());
    ControleRemoto controle;
    // Captured by reference, so each later assignment to resposta changes what the running server
    // answers.
    controle.registrar("estado", [&resposta] { return resposta; });
    ASSERT_TRUE(controle.escutar());

    auto copia = enquantoOServidorAtende([] { return copiaQueResponde(); });
    ASSERT_TRUE(copia);
    // Server and client are the same process here, so the pid the kernel reports for the peer is
    // the test's own.
    EXPECT_EQ(copia->pid, getpid());
    EXPECT_TRUE(mesmoPrograma(*copia));

    // Another build or another copy of the file, whatever it is called.
    resposta = comIdentidade(getpid(), "1:2");
    // The pid still matches, so the reply is believed and its differing identity alone makes this
    // another program.
    copia = enquantoOServidorAtende([] { return copiaQueResponde(); });
    ASSERT_TRUE(copia);
    EXPECT_FALSE(mesmoPrograma(*copia));

    // A reply naming another process is not believed: the kernel's pid stands, and the file
    // /proc shows for it decides.
    resposta = comIdentidade(1, "1:2");
    copia = enquantoOServidorAtende([] { return copiaQueResponde(); });
    ASSERT_TRUE(copia);
    EXPECT_EQ(copia->pid, getpid());
    // With the wrong pid the whole reply is discarded. That is why the program counts as the same
    // here, although the reply names the identity 1:2 that made it a different one just before.
    EXPECT_TRUE(copia->estado.isEmpty());
    EXPECT_TRUE(mesmoPrograma(*copia));
}

TEST_F(ControleRemotoTest, SocketAndItsFolderAreClosedToOtherUsers) {
    ControleRemoto controle;
    ASSERT_TRUE(controle.escutar());

    struct stat pasta {}, socketStat {};
    ASSERT_EQ(stat(QFile::encodeName(pasta_.path() + "/tarvelo").constData(), &pasta), 0);
    // lstat does not follow links, so the type and mode are those of the entry itself.
    ASSERT_EQ(lstat(QFile::encodeName(ControleRemoto::caminho()).constData(), &socketStat), 0);
    EXPECT_EQ(pasta.st_mode & 0777, 0700u);
    EXPECT_TRUE(S_ISSOCK(socketStat.st_mode));
    // Only the bits for group and others are checked; the owner's may be anything.
    EXPECT_EQ(socketStat.st_mode & 077, 0u);
}

TEST_F(ControleRemotoTest, FolderOwnedByAnotherUserIsRefused) {
    const QByteArray pasta = QFile::encodeName(pasta_.path() + "/tarvelo");
    ASSERT_EQ(mkdir(pasta.constData(), 0700), 0);
    // Giving a folder away takes privileges that ordinary users lack, so the test is skipped for
    // them. A process with root's rights is not held back by mode 0700, so the refusal has to come
    // from looking at the owner.
    if (chown(pasta.constData(), 65534, 65534) != 0) GTEST_SKIP() << "needs the right to give a folder away";

    ControleRemoto controle;
    EXPECT_FALSE(controle.escutar());
}

TEST_F(ControleRemotoTest, SocketPathFollowsOnlyAPrivateRuntimeFolder) {
    // The fallback carries the user id, so users who share /tmp do not meet at one path.
    const QString reserva = QStringLiteral("/tmp/tarvelo-%1/controle").arg(getuid());
    struct Caso {
        const char* nome;
        std::optional<QByteArray> xdg;  // none: unset
        mode_t modo;
        QString esperado;
    };
    const QByteArray privada = QFile::encodeName(pasta_.path());
    // Each case that falls back breaks one condition: the folder has to exist, be given as an
    // absolute path and be closed to others. Read access for others, 0755, is as disqualifying as
    // write access, 0733.
    const std::vector<Caso> casos{
        {"private runtime folder", privada, 0700, pasta_.path() + "/tarvelo/controle"},
        {"runtime folder others can read", privada, 0755, reserva},
        {"runtime folder others can write", privada, 0733, reserva},
        {"unset", std::nullopt, 0700, reserva},
        {"empty", QByteArray(), 0700, reserva},
        {"relative path", QByteArray("run/user"), 0700, reserva},
        {"missing folder", privada + "/falta", 0700, reserva},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Set for every case, since the previous one may have left the folder open to others.
        ASSERT_EQ(chmod(privada.constData(), caso.modo), 0);
        if (caso.xdg)
            qputenv("XDG_RUNTIME_DIR", *caso.xdg);
        else
            qunsetenv("XDG_RUNTIME_DIR");
        EXPECT_EQ(ControleRemoto::caminho(), caso.esperado);
    }
    // Leaves the folder private whatever mode the last case in the table uses.
    chmod(privada.constData(), 0700);
}

}  // namespace
}  // namespace tarvelo
