#pragma once
#include <QIcon>
#include <QPixmap>
#include <QString>

// The program's own pictures, drawn once when first asked for: the toolbar's
// buttons and the login screen's connection indicators.
namespace Pictures {

// A toolbar picture by name ("members", "sunday", "refresh", ...).
QIcon tool(const QString &name);

// The "on" (navy) or "off" (red) picture of the network or database indicator.
enum class Indicator { Network, Database };
QPixmap indicator(Indicator which, bool on);

}  // namespace Pictures
