// The new department: its code and name, or nothing when it was not added.
answerstr = '';
if (DepartmentCDS.Locate('DID', '06', []))
  answerstr = DepartmentCDS.FieldByName('DID').AsString + ',' + DepartmentCDS.FieldByName('DName').AsString;
