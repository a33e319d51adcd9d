#pragma once
// The contract buttons of the customer and company files. The contract windows sit above this
// library, so they fill these actions in when they register their commands; the files only call
// them. An action that is not set leaves its button doing nothing.

#include <QString>
#include <functional>

class QPushButton;
class QWidget;

namespace data {
class Base;
class DataSet;
} // namespace data

namespace parties {

enum class Party { Private, Company };

struct ContractActions
{
    using Action = std::function<void(QWidget *file, data::Base *base, const QString &code)>;
    Action create; // "Créer Contrat" for the current customer or company
    Action list;   // "Liste contrat"
};

ContractActions &contractActions(Party party);

// Wires a file's two contract buttons to its party's actions, for the current row's code in
// `codeColumn`. With an empty file nothing runs, except the list when `listWhenEmpty`.
void connectContractButtons(QPushButton *create, QPushButton *list, QWidget *file, data::Base *base,
                            data::DataSet *customers, Party party, const QString &codeColumn,
                            bool listWhenEmpty);

} // namespace parties
