#include "datos/base_postgres.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "datos/error_postgres.h"
#include "datos/tests/base_prueba.h"

namespace suite::datos {
namespace {

using prjsumsal::Valor;

// These run only against the test run's server (the "pg." tests).
class BasePostgresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!prueba::enPostgres()) GTEST_SKIP() << "sin servidor de pruebas (NUBO_PRUEBA_PG)";
    uri_ = prueba::uriEsquemaNuevo();
  }
  std::unique_ptr<BasePostgres> abrir(Papel papel = Papel::Contabilidad) {
    return BasePostgres::conectar(uri_, papel);
  }
  std::string uri_;
};

TEST(BasePostgresDireccion, ConexionOArchivo) {
  struct Caso {
    const char* texto;
    bool conexion;
  };
  static const Caso casos[] = {
      {"postgresql://ana@servidor/empresa", true},
      {"postgres:///empresa?host=/tmp", true},
      {"host=/tmp dbname=empresa", true},
      {"  dbname = empresa", true},
      {"empresa.db", false},
      {"/datos/a=b.db", false},
      {"copia=1.db", false},  // not a libpq keyword
      {"", false},
  };
  for (const auto& c : casos) EXPECT_EQ(BasePostgres::esConexion(c.texto), c.conexion) << c.texto;
}

// An address libpq cannot read, or a server it cannot reach, gives a message that names the
// database and shows no part of the password: libpq's own messages quote the text they
// stumble on, which may be the password.
TEST(BasePostgresDireccion, ElMensajeNoMuestraLaContrasena) {
  const struct {
    const char* texto;
    const char* secreto;
  } casos[] = {
      {"postgresql://ana:S3cr3t%zz@localhost/empresa", "S3cr3t"},
      {"postgresql://ana:S3cr3t%@localhost/empresa", "S3cr3t"},
      {"postgresql://ana:pa ss@[::1/empresa", "pa ss"},
      {"host=/tmp/no-hay-servidor password=mala'clave", "mala"},
      {"host=/tmp/no-hay-servidor password='mala clave", "mala"},
      {"host=/tmp/no-hay-servidor password=mala clave", "clave"},
  };
  for (const auto& c : casos) {
    try {
      BasePostgres::conectar(c.texto, Papel::Contabilidad);
      ADD_FAILURE() << c.texto;
    } catch (const ErrorPostgres& e) {
      std::string m = e.what();
      EXPECT_EQ(m.find(c.secreto), std::string::npos) << m;
      EXPECT_NE(m.find("la base de datos contabilidad"), std::string::npos) << m;
    }
  }
}

TEST_F(BasePostgresTest, UnaSolaSentenciaPorLlamada) {
  auto db = abrir();
  EXPECT_THROW(db->executesql("create table t (a integer); drop table t"), ErrorPostgres);
  EXPECT_NE(db->executesql("create table t (a integer)"), 0);  // a failure leaves it usable
}

TEST_F(BasePostgresTest, ValoresComoLosDaSqlite) {
  auto db = abrir();
  db->executesql("create table m (f date, n numeric(18,2), d double, b boolean, t text(5))");
  db->executesql("insert into m values (#2024-03-01#, 1234.00, 0.5, true, 'ñandú')");
  db->executesql("insert into m values (#2024-12-31#, -0.25, null, false, null)");
  auto rs = db->newrecord("select * from m order by f");
  const Valor primera[] = {Valor("2024-03-01"), Valor(1234), Valor(0.5), Valor(true),
                           Valor("ñandú")};
  const Valor segunda[] = {Valor("2024-12-31"), Valor(-0.25), Valor(), Valor(false), Valor()};
  for (const auto* fila : {primera, segunda}) {
    int c = 0;
    for (const char* col : {"f", "n", "d", "b", "t"}) {
      EXPECT_EQ(rs->fields(col).Value, fila[c++]) << col;
    }
    rs->MoveNext();
  }
  EXPECT_TRUE(rs->eof());
  EXPECT_EQ(db->newrecord("select max(year(f)) + 1 as a from m")->fields("a").Value, Valor(2025));
}

// The snapshot ends where a write, a failed read or the caller's own transaction needs it to.
TEST_F(BasePostgresTest, LaLecturaCedeAEscriturasFallasYTransacciones) {
  auto db = abrir();
  auto otro = abrir();  // another user posting meanwhile
  db->executesql("create table d (n integer)");
  db->executesql("insert into d values (1)");
  auto cuenta = [&] { return db->newrecord("select count(*) as n from d")->fields("n").Value; };
  {
    auto abierta = db->newrecord("select * from d");
    otro->executesql("insert into d values (2)");
    db->executesql("insert into d values (3)");  // a write ends the snapshot first
    EXPECT_EQ(cuenta(), Valor(3));
    EXPECT_FALSE(abierta->eof());
  }
  EXPECT_THROW(db->newrecord("select n from d where n = 'x'"), ErrorPostgres);
  EXPECT_EQ(cuenta(), Valor(3)) << "una lectura fallida no deja la transacción inutilizable";
  // Inside the caller's own transaction reads see its writes, and a rollback undoes them.
  db->executesql("begin transaction");
  db->executesql("insert into d values (4)");
  EXPECT_EQ(cuenta(), Valor(4));
  db->executesql("rollback transaction");
  EXPECT_EQ(cuenta(), Valor(3));
}

TEST_F(BasePostgresTest, CadaUsuarioLlenaSuPropiaTablaDeTrabajo) {
  auto ana = abrir(Papel::Informes);
  auto beto = abrir(Papel::Informes);
  const char* crear =
      "CREATE TABLE ctrsumsal ( reporte counter, centro text(20),"
      " CONSTRAINT primario PRIMARY KEY (reporte))";
  EXPECT_NE(ana->executesql(crear), 0);
  EXPECT_NE(beto->executesql(crear), 0);  // no "already exists": each has a table of its own
  for (auto* db : {ana.get(), ana.get(), beto.get()}) {
    db->executesql("insert into ctrsumsal(centro) values('11')");
  }
  auto deAna = ana->newrecord("select max(reporte) as n from ctrsumsal");
  EXPECT_EQ(deAna->fields("n").Value, Valor(2));
  EXPECT_NE(beto->executesql(" drop table ctrsumsal "), 0);
  // The report files of a report database on a server are sought in the workstation's folder.
  EXPECT_EQ(BasePostgres::conectar(uri_, Papel::Informes, "/tmp/x")->Name(), "/tmp/x/postgres");
  EXPECT_EQ(ana->newrecord("select count(*) as n from ctrsumsal")->fields("n").Value, Valor(2));
}

// The accountant's save as the form makes it, in its two halves, and whether a step ran without
// the server refusing it (a refused one rolls back, as the form does).
void empezar(prjsumsal::BaseDatos& db) {
  db.executesql("begin transaction");
  db.executesql("delete from contador ");
}
void terminar(prjsumsal::BaseDatos& db, const std::string& nombre) {
  db.executesql("insert into contador(nombre) values('" + nombre + "')");
  db.executesql("commit transaction");
}
bool sinFalla(prjsumsal::BaseDatos& db, const std::function<void()>& f) {
  try {
    f();
    return true;
  } catch (const ErrorPostgres&) {
    db.executesql("rollback transaction");
    return false;
  }
}
bool grabar(prjsumsal::BaseDatos& db, const std::string& nombre) {
  return sinFalla(db, [&] {
    empezar(db);
    terminar(db, nombre);
  });
}

// Two users save the accountant at the same moment, each replacing the record with a delete and
// an insert inside "begin transaction". One save may fail, but both rows must never stay; the
// one that failed rolls back and its connection keeps working.
TEST_F(BasePostgresTest, DosGrabacionesDelContadorDejanUnaFila) {
  auto ana = abrir();
  auto beto = abrir();
  const std::string bloqueada =
      "select count(*) as n from pg_locks where not granted and pid = " +
      beto->newrecord("select pg_backend_pid() as p")->fields("p").Value.texto();
  ana->executesql("create table contador (nombre text(60), rut text(12), registro text(20))");
  // With a row to delete, the second delete waits for the first save; on an empty table
  // neither waits and both only read and insert.
  for (bool conFila : {true, false}) {
    SCOPED_TRACE(conFila ? "con fila previa" : "tabla vacía");
    ana->executesql("delete from contador ");
    if (conFila) ana->executesql("insert into contador(nombre) values('Previo')");
    empezar(*ana);
    bool deBeto = false;
    std::thread otro;
    if (conFila) {
      otro = std::thread([&] { deBeto = grabar(*beto, "Beto"); });
      auto mira = abrir();
      while (mira->newrecord(bloqueada)->fields("n").Value == Valor(0)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    } else {
      empezar(*beto);
    }
    bool deAna = sinFalla(*ana, [&] { terminar(*ana, "Ana"); });
    if (conFila) {
      otro.join();
    } else {
      deBeto = sinFalla(*beto, [&] { terminar(*beto, "Beto"); });
    }
    EXPECT_NE(deAna, deBeto);
    auto rs = beto->newrecord("select nombre from contador");
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->fields("nombre").Value, Valor(deAna ? "Ana" : "Beto"));
    rs->MoveNext();
    EXPECT_TRUE(rs->eof()) << "quedaron dos contadores";
    rs.reset();
    EXPECT_TRUE(grabar(*beto, "Beto")) << "la conexión que perdió quedó inutilizable";
  }
}

}  // namespace
}  // namespace suite::datos
