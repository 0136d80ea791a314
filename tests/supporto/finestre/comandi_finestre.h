#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

// Finds a control of the window by its objectName; fails the test when none.
template <typename T = QWidget>
T* trova(const QWidget& finestra, const QString& nome) {
    T* controllo = finestra.findChild<T*>(nome);
    EXPECT_NE(controllo, nullptr) << "controllo non trovato: " << nome.toStdString();
    return controllo;
}

// A left click on the named button, as the user makes it.
void clicca(const QWidget& finestra, const QString& nome);
