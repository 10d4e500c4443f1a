#pragma once
#include "banksource.h"

// A large made-up bank for measurements: three subjects, each with a child
// subject of ten chapters and a random paper, and exactly `questionRows` rows
// of Exam_QuesContent, mostly choice and true/false questions with every
// twentieth a composite with four sub-questions.
class SyntheticBank
{
public:
    static BankSource make(int questionRows);
};
