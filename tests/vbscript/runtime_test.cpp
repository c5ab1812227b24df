// The runtime in a JavaScript engine: every built-in function the translator
// calls exists, and the runtime loads once however often it is included.

#include "vbscript/vbs_builtins.h"
#include "vbscript/vbs_translator.h"

#include <QCoreApplication>
#include <QJSEngine>

#include <gtest/gtest.h>

TEST(VbsRuntime, ImplementsEveryBuiltinTheTranslatorCalls) {
    QJSEngine engine;
    QJSValue r = engine.evaluate(QString::fromStdString(VbsRuntime()));
    ASSERT_FALSE(r.isError()) << r.toString().toStdString();
    QJSValue builtins = engine.globalObject().property("__vbs").property("b");
    for (const auto& [name, arity] : VbsBuiltinFunctions())
        EXPECT_TRUE(builtins.property(QString::fromStdString(name)).isCallable()) << name;
    EXPECT_EQ(engine.evaluate("__vbs.cp1251.length").toInt(), 128);
}

TEST(VbsRuntime, LoadsOnce) {
    QJSEngine engine;
    engine.evaluate(QString::fromStdString(VbsRuntime()));
    engine.evaluate("__vbs.g.kept = 1");
    engine.evaluate(QString::fromStdString(VbsRuntime()));
    EXPECT_EQ(engine.evaluate("__vbs.g.kept").toInt(), 1);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
