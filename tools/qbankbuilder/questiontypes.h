/*
 * Holds the numeric TypeNo values the bank accepts and the rules the validator applies to them.
 * They say which types are known, which are composite and carry sub-questions in "sons", which may
 * appear only inside a composite, and which child types each composite admits. For a value outside
 * the enum, every predicate answers false.
 */
#pragma once

// The question types of the bank and how composite questions are built.
namespace questiontypes {

enum : int {
    SingleChoice = 1,
    MultipleChoice = 2,
    TrueFalse = 3,
    IndefiniteChoice = 4,
    IndefiniteChoiceGroup = 9,
    CalculationAnalysis = 11,
    Operation = 27,
    Comprehensive = 28,
};

inline bool isKnown(int type)
{
    switch (type) {
    case SingleChoice: case MultipleChoice: case TrueFalse: case IndefiniteChoice:
    case IndefiniteChoiceGroup: case CalculationAnalysis: case Operation: case Comprehensive:
        return true;
    default:
        return false;
    }
}

inline bool isComposite(int type)
{
    return type == IndefiniteChoiceGroup || type == CalculationAnalysis || type == Comprehensive;
}

inline bool onlyAsSubQuestion(int type)
{
    return type == IndefiniteChoice;
}

inline bool allowsSubQuestion(int compositeType, int type)
{
    // No composite admits another composite type, so questions nest at most one level deep.
    switch (compositeType) {
    case IndefiniteChoiceGroup:
        return type == SingleChoice || type == MultipleChoice || type == IndefiniteChoice;
    case CalculationAnalysis:
        return type == SingleChoice || type == MultipleChoice || type == TrueFalse || type == IndefiniteChoice;
    case Comprehensive:
        return type == SingleChoice || type == MultipleChoice || type == TrueFalse;
    default:
        return false;
    }
}

} // namespace questiontypes
