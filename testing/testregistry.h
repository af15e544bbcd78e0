// Lets every test class of a folder register itself, so that one executable
// per folder runs them all without a hand-kept list.
#ifndef ORQ_TESTREGISTRY_H
#define ORQ_TESTREGISTRY_H

#include <QObject>
#include <QList>
#include <functional>

namespace orqtest {

using Factory = std::function<QObject *()>;
struct Entry { const char *name; Factory make; };

QList<Entry> &registry();

struct Registrar {
    Registrar(const char *name, Factory make) { registry().append({name, std::move(make)}); }
};

} // namespace orqtest

// Usage, at the end of the test's .cpp:  ORQ_REGISTER_TEST(TestSomething)
// followed by #include "test_something.moc" when the class is declared there.
#define ORQ_REGISTER_TEST(Class) \
    static orqtest::Registrar orqRegistrar_##Class(#Class, [] { return static_cast<QObject *>(new Class); });

#endif
