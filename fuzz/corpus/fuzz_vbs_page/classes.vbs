Class Account
  Private mBalance
  Public Name
  Private Sub Class_Initialize
    mBalance = 0
    Name = "?"
  End Sub
  Public Sub Deposit(amount)
    mBalance = mBalance + amount
  End Sub
  Public Property Get Balance
    Balance = mBalance
  End Property
  Public Property Let Balance(value)
    If value < 0 Then Err.Raise 5
    mBalance = value
  End Property
  Public Default Function Describe()
    Describe = Name & ": " & Balance
  End Function
  Public Function Twice()
    Twice = Me.Balance * 2
  End Function
End Class

Dim a
Set a = New Account
a.Name = "Касса"
a.Deposit 100
a.deposit 50
WScript.Echo a.Balance, a.Describe, a, TypeName(a), a.Twice
a.Balance = 7
WScript.Echo a.balance
Set b = New Account
WScript.Echo b.Name, b.Balance, a Is b
a.Balance = -1
