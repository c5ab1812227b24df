' Procedures that call themselves, in every form.
Class Acc
  Public Function Describe()
    Describe 1
  End Function
End Class
Dim acc
Set acc = New Acc

Function Fact(n)
  If n <= 1 Then
    Fact = 1
  Else
    Fact = n * Fact(n - 1)
  End If
End Function

Sub Down(n)
  If n > 0 Then
    WScript.Echo "down " & n
    Down n - 1
  End If
End Sub

Class Tree
  Public total

  Public Function Depth(n)
    If n = 0 Then Depth = 0 Else Depth = 1 + Depth(n - 1)
  End Function

  Public Function Twice(n)
    If n = 0 Then Twice = 0 Else Twice = 2 + Me.Twice(n - 1)
  End Function

  Public Sub Count(n)
    If n > 0 Then
      total = total + n
      Count n - 1
    End If
  End Sub

  Public Default Function Item(i)
    If i <= 0 Then Item = "дно" Else Item = Me(i - 1)
  End Function

  Public Function Fib(n)
    If n < 2 Then
      Fib = n
    Else
      Fib = Fib(n - 1) + Fib(n - 2)
    End If
  End Function

  Public Property Get Sum(n)
    If n = 0 Then Sum = 0 Else Sum = n + Sum(n - 1)
  End Property

  Public Function Grow()
    Grow = 1
    Grow = Grow + 1
  End Function
End Class

WScript.Echo Fact(10)
Down 2
Dim t
Set t = New Tree
WScript.Echo t.Depth(5), t.Twice(4), t.Fib(10), t.Sum(4), t(3), t.Grow
t.total = 0
t.Count 4
WScript.Echo t.total
Call t.Count(3)
WScript.Echo t.total
acc.Describe
