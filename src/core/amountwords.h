#pragma once
#include <QString>

// An amount of rupiah in Indonesian words, as receipts print it:
// 50000 "Lima Puluh Ribu", 1000 "SeRibu", 101000 "Seratus Satu Ribu",
// 1000000 "Satu Juta". Cents are ignored; zero gives the empty text.
namespace AmountWords {

QString spell(double amount);

}  // namespace AmountWords
