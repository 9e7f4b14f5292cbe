// nubo on a PostgreSQL server, run as a process: the demo company gives the same balance and
// workbook as on SQLite, and every way the server can fail ends the run with status 1, a message
// that names the cause, and nothing written.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "ayuda_pruebas.h"
#include "cerrojo.h"
#include "datos/tests/base_prueba.h"

namespace suite::anfitrion {
namespace {

namespace fs = std::filesystem;
using prueba::Carpeta;
using prueba::correrNubo;
using prueba::leer;

class NuboPostgres : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!prueba::enPostgres()) GTEST_SKIP() << "sin servidor de pruebas (NUBO_PRUEBA_PG)";
  }
  // A schema of its own with the host's tables, empty, and the statements given.
  static std::string baseCon(std::initializer_list<const char*> sentencias) {
    std::string uri = prueba::uriEsquemaNuevo();
    auto db = datos::BasePostgres::conectar(uri, datos::Papel::Contabilidad);
    for (const char* s : datos::kTablasContabilidadPostgres) db->executesql(s);
    db->executesql(datos::kTablaProgramaPostgres);
    db->executesql("insert into admempresa(n_empresa) values('EMPRESA')");
    db->executesql("insert into ctccomprmm(empresa) values(1)");  // a company that exists
    for (const char* s : sentencias) db->executesql(s);
    return uri;
  }
  Carpeta carpeta_;
};

TEST_F(NuboPostgres, LaDemoDaLoMismoQueEnSqlite) {
  std::string uri = prueba::uriEsquemaNuevo();
  std::string dir = (carpeta_.ruta() / "demo").string();
  std::string libros[2];
  for (int vez = 0; vez < 2; ++vez) {  // the second run reuses the company made by the first
    const std::string* demo[] = {&uri, &dir};
    std::string textos[2];
    for (int i = 0; i < 2; ++i) {
      fs::path libro = carpeta_.ruta() / ("balance" + std::to_string(i) + ".xls");
      auto e = correrNubo(
          {"--demo", *demo[i], "--desde", "01/01/2026", "--texto", "--excel", libro.string()});
      ASSERT_EQ(e.estado, 0) << *demo[i] << "\n" << e.errores;
      EXPECT_EQ(e.errores, "") << *demo[i];
      textos[i] = e.salida;
      libros[i] = leer(libro);
    }
    EXPECT_GT(std::count(textos[0].begin(), textos[0].end(), '\n'), 30) << textos[0];
    EXPECT_EQ(textos[0], textos[1]);
    EXPECT_GT(libros[0].size(), 2000u);
    EXPECT_EQ(libros[0], libros[1]);
  }
}

TEST_F(NuboPostgres, CadaFallaDelServidorDiceSuCausaYNoEscribeNada) {
  std::string servidor = prueba::servidorPrueba();
  std::string socket = servidor.substr(servidor.find("host=") + 5);
  socket = socket.substr(0, socket.find('&'));
  // The journal is a view that ends its own session when read: the server goes away between the
  // chart and the grouped statements.
  std::string seVa = baseCon(
      {"create table diario (empresa integer, subsistema integer, f_comp date, documento text,"
       " num_docum integer, centro text, debe_nacional numeric, haber_nacional numeric)",
       "insert into diario values (1, 1, #2026-01-02#, 'I', 1, '1101', 10, 0)",
       "create function corta() returns boolean volatile language sql"
       " as 'select pg_terminate_backend(pg_backend_pid())'",
       "drop table ctdcomprmm", "create view ctdcomprmm as select * from diario where corta()"});
  struct Caso {
    std::string contabilidad;
    const char* causa;
  };
  const Caso casos[] = {
      {"postgresql://[::1", "no es válida"},
      {"host=/tmp/no-hay-servidor-aqui dbname=empresa", "el servidor no acepta conexiones"},
      {"host=" + socket + " dbname=postgres user=clave password=mala",
       "el usuario o la contraseña no son válidos"},
      {"host=" + socket + " dbname=postgres user=clave password=mala'clave",
       "el usuario o la contraseña no son válidos"},
      {"postgresql://clave:mala%zz@localhost/postgres", "no es válida"},
      {baseCon({"drop table ctmcentros"}), "relation \"ctmcentros\" does not exist"},
      {seVa, "Se perdió la conexión con la base de datos contabilidad"},
  };
  const fs::path informes = carpeta_.ruta() / "informes.db";
  prueba::crearBase(informes, "create table programa(programa TEXT)");
  for (const auto& c : casos) {
    fs::path libro = carpeta_.ruta() / "balance.xls";
    auto e =
        correrNubo({"--contabilidad", c.contabilidad, "--informes", informes.string(), "--desde",
                    "01/01/2026", "--hasta", "31/01/2026", "--excel", libro.string()});
    EXPECT_EQ(e.estado, 1) << c.contabilidad << "\n" << e.errores;
    EXPECT_NE(e.errores.find(c.causa), std::string::npos) << c.contabilidad << "\n" << e.errores;
    EXPECT_EQ(std::count(e.errores.begin(), e.errores.end(), '\n'), 1) << e.errores;
    EXPECT_EQ(e.errores.find("mala"), std::string::npos) << "muestra la contraseña " << e.errores;
    EXPECT_FALSE(fs::exists(libro)) << c.contabilidad;
  }
}

// A report database on a server is held by one run at a time: while another session holds it,
// a run told not to wait ends with status 1; once it is free, a run works.
TEST_F(NuboPostgres, LaBaseDeInformesEnUsoNoSeComparte) {
  std::string uri = baseCon({});
  auto otra = datos::BasePostgres::conectar(uri, datos::Papel::Informes);
  ASSERT_TRUE(otra->tomarCerrojo(kClaseCerrojo));
  auto nubo = [&](const char* opcion) {
    return correrNubo({"--contabilidad", uri, "--informes", uri, opcion, "--preparar"});
  };
  auto e = nubo("--no-esperar");
  EXPECT_EQ(e.estado, 1);
  EXPECT_NE(e.errores.find("en uso por otra ejecución de nubo"), std::string::npos) << e.errores;
  otra.reset();
  e = nubo("--permiso=11111");
  EXPECT_EQ(e.estado, 0) << e.errores;
}

// Through a pooler in transaction mode (the test cluster's pgbouncer, port 6432) the accounting
// database gives the balance it gives directly; a report database there is refused before its
// lock is taken, so that no pooled server process keeps it after the run.
TEST_F(NuboPostgres, TrasUnAgrupadorLaBaseDeInformesSeRechazaSinDejarCerrojo) {
  const std::string nombre = "agrupada_" + std::to_string(::getpid());
  auto enServidor = [](const std::string& uri, const std::string& sql) {
    PGconn* c = PQconnectdb(uri.c_str());
    PGresult* r = PQexec(c, sql.c_str());
    std::string valor = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    PQfinish(c);
    return valor;
  };
  std::string directa = prueba::servidorPrueba();
  enServidor(directa, "create database " + nombre);
  directa.replace(directa.find("/postgres?"), 10, "/" + nombre + "?");
  const std::string agrupada = directa + "&port=6432";
  ASSERT_EQ(correrNubo({"--demo", directa, "--desde", "01/01/2026", "--preparar"}).estado, 0);

  auto texto = [&](const std::string& base) {
    return correrNubo({"--contabilidad", base, "--desde", "01/01/2026", "--texto"});
  };
  auto porAgrupador = texto(agrupada);
  EXPECT_EQ(porAgrupador.estado, 0) << porAgrupador.errores;
  EXPECT_EQ(porAgrupador.salida, texto(directa).salida);

  auto e = correrNubo(
      {"--contabilidad", agrupada, "--informes", agrupada, "--desde", "01/01/2026", "--preparar"});
  EXPECT_EQ(e.estado, 1);
  EXPECT_NE(e.errores.find("agrupador de conexiones en modo de transacción"), std::string::npos)
      << e.errores;
  EXPECT_EQ(enServidor(directa, "select count(*) from pg_locks where locktype = 'advisory'"), "0");
  e = correrNubo({"--contabilidad", directa, "--informes", directa, "--desde", "01/01/2026",
                  "--no-esperar", "--preparar"});
  EXPECT_EQ(e.estado, 0) << e.errores;
}

}  // namespace
}  // namespace suite::anfitrion
