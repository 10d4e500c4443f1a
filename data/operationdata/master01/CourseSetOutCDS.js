// The opening balance of the receivables in original currency.
answerstr = '';
if (CourseSetOutCDS.Locate('CourseCode', '1122', []))
  answerstr = '1122,' + FormatFloat('0.00', CourseSetOutCDS.FieldByName('OriginalCurrency').AsFloat);
